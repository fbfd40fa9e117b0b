/*
 * Lets the user edit the countdown's settings in a modal dialog and hands back an edited copy, or
 * nothing when it is cancelled. Ask loads the given settings into the controls, runs the dialog
 * and, on OK, reads the controls back over the copy. In between, the controls are the only store:
 * colours live in label palettes and in a property of the swatch buttons, and the previews and the
 * result are both read from there. A change of time or colour redraws its preview at once, while
 * the caller's settings stay as they were.
 */
#include "untSetting.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <utility>

#include "AudienceView.h"
#include "Countdown.h"
#include "DurationFields.h"
#include "Settings.h"
#include "StageView.h"
#include "TarvikApplication.h"
#include "widgets/Looks.h"
#include "widgets/SpinEdit.h"

// Null at start and not set by the constructor, so test it before use.
TfrmSetting* frmSetting = nullptr;

namespace {

// The design's 321 x 392, and the room's controls right of it.
constexpr QSize kClient(641, 392);
// The column's controls reach 289 pixels further, to 625, which leaves 16 to the dialog's edge at
// 641.
constexpr int kStageLeft = 336; // the room's column
// A threshold up to 99:59:59.
constexpr int kLongestThreshold = 359999;
// Small enough for three rows to share a group box 122 pixels high.
constexpr int kStagePreviewPixels = 22;
constexpr int kFontPixels = 16;
constexpr int kPreviewPixels = 64;

// The colour dialog lives as long as the process. The toolkit writes the custom colours to a
// settings file of its own when a colour dialog is destroyed, and Tarvik writes no file but
// config.ini: so none is destroyed, and custom colours last for the run.
QColorDialog* ColourDialogOfTheRun() {
    // A static local runs its initializer once, so each later call returns the same dialog. It is
    // given no parent, since a parent would delete it along with itself.
    static QColorDialog* const dialog = [] {
        auto* d = new QColorDialog;
        d->setObjectName(QStringLiteral("ColorDialog1"));
        // The toolkit's own, so that it behaves the same everywhere.
        d->setOption(QColorDialog::DontUseNativeDialog);
        return d;
    }();
    return dialog;
}

// A label's fill colour (the swatches, the frames, the preview's background).
QColor Fill(const QLabel* label) {
    // The palette is where the chosen colour is kept, so this reads back what SetFill stored; Ask
    // takes its results this way.
    return looks::Colour(label, QPalette::Window);
}

void SetFill(QLabel* label, const QColor& colour) {
    // A label does not paint its own background unless told to; without this the palette would
    // hold the colour but the screen would not show it.
    label->setAutoFillBackground(true);
    looks::SetColour(label, QPalette::Window, colour);
}

void SetTextColour(QLabel* label, const QColor& colour) {
    looks::SetColour(label, QPalette::WindowText, colour);
}

// A swatch that is a button, so that the keyboard reaches it: its face is its colour.
QColor SwatchColour(const QPushButton* swatch) {
    // An invalid colour until SetSwatchColour has run once, so a swatch must be given its colour
    // before it is read.
    return swatch->property("colour").value<QColor>();
}

// Needs the swatch's final size, because the picture is made from it: a swatch of 95 x 27 gets a
// face of 85 x 17, of which the inner 81 x 13 is the colour and two pixels on each side stay
// black.
void SetSwatchColour(QPushButton* swatch, const QColor& colour) {
    // A new picture at each opening would leave one more entry in the toolkit's pixmap cache.
    if (swatch->property("colour").value<QColor>() == colour)
        return;
    // Its face a picture of the colour in a black frame, as the design's swatches have: drawn,
    // since a style sheet is not in every build of the toolkit.
    const QSize size = swatch->size() - QSize(10, 10);
    QPixmap face(size);
    face.fill(Qt::black);
    QPainter painter(&face);
    painter.fillRect(QRect(QPoint(2, 2), size - QSize(4, 4)), colour);
    // The painter must let go of the pixmap before the icon takes a copy of it.
    painter.end();
    swatch->setIconSize(size);
    swatch->setIcon(QIcon(face));
    // The property is what SwatchColour reads and what the test above compares, so it has to
    // change together with the picture.
    swatch->setProperty("colour", colour);
}

} // namespace

// The controls come first because the three later steps use their pointers. Wiring comes last, so
// that values set during building run none of this dialog's handlers.
TfrmSetting::TfrmSetting(QWidget* parent) : QDialog(parent) {
    BuildControls();
    NameForScreenReaders();
    SetTabOrder();
    WireEvents();
}

void TfrmSetting::BuildControls() {
    setWindowTitle(QStringLiteral("设置"));
    // Without the fixed-size hint Windows would give the dialog a sizeable border, with resize
    // cursors at edges that do not move.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(kClient);
    setAutoFillBackground(true);
    looks::SetColour(this, QPalette::Window, Qt::white);
    QFont font = looks::YaHei();
    font.setPixelSize(kFontPixels);
    setFont(font);

    // Created in this order, so each later label lies over the earlier ones: the two black labels
    // behind the swatches, three pixels larger all round, make their frames.
    Label5 = AddLabel("Label5", {149, 60, 125, 27}, "");
    Label4 = AddLabel("Label4", {149, 96, 125, 27}, "");
    SetFill(Label5, Qt::black);
    SetFill(Label4, Qt::black);
    Label1 = AddLabel("Label1", {34, 22, 106, 21}, "时长(时分秒)：");
    Label2 = AddLabel("Label2", {34, 62, 80, 21}, "背景颜色：");
    Label3 = AddLabel("Label3", {34, 98, 80, 21}, "字体颜色：");
    lblBGclr = AddLabel("lblBGclr", {152, 63, 119, 21}, "");
    lblFontClr = AddLabel("lblFontClr", {152, 99, 119, 21}, "");

    // The three fields together reach 23:59:59 and start at 0:00:30.
    seHour = AddSpinEdit("seHour", {152, 18, 41, 31}, 23, 0);
    seHour->SetMaxLength(2);
    seMinute = AddSpinEdit("seMinute", {191, 18, 41, 31}, 59, 0);
    seSecond = AddSpinEdit("seSecond", {230, 18, 41, 31}, 59, 30);

    btnOK = AddButton("btnOK", {120, 339, 85, 37}, "确定", "ok");
    btnOK->setDefault(true);
    btnCancel = AddButton("btnCancel", {218, 339, 85, 37}, "取消", "cancel");

    GroupBox1 = new QGroupBox(QStringLiteral("预览"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(16, 128, 289, 122);
    lblPreview = new QLabel(QStringLiteral("00:00:00"), GroupBox1);
    lblPreview->setObjectName(QStringLiteral("lblPreview"));
    lblPreview->setAlignment(Qt::AlignCenter);
    QFont digits = looks::YaHei();
    digits.setPixelSize(kPreviewPixels);
    digits.setBold(true);
    lblPreview->setFont(digits);
    auto* fill = new QVBoxLayout(GroupBox1);
    fill->setContentsMargins(2, 2, 2, 2);
    fill->addWidget(lblPreview);

    const tarvik::Settings design = tarvik::DesignSettings();
    // Runs before BuildStageControls, which needs these fills: its stage preview takes the
    // background and the normal digit colour from the two swatch labels.
    ShowColours(looks::ToQColor(design.BGColor), looks::ToQColor(design.FColor));
    ckHideTool = AddCheckBox("ckHideTool", {18, 268, 159, 17}, "全屏时隐藏控制栏", design.HideTool);
    ckQuitFull = AddCheckBox("ckQuitFull", {18, 301, 143, 17}, "结束时退出全屏", design.QuitFull);
    ckSound = AddCheckBox("ckSound", {213, 268, 92, 17}, "启用音效", design.EnableSound);
    BuildStageControls();
}

void TfrmSetting::BuildStageControls() {
    AddLabel("Label6", {kStageLeft, 22, 110, 21}, "提醒(剩余秒)：");
    seWarnAt = AddSpinEdit("seWarnAt", {kStageLeft + 114, 18, 70, 31}, kLongestThreshold, 0);
    btnWarnClr = AddSwatch("btnWarnClr", {kStageLeft + 194, 20, 95, 27}, "提醒颜色");
    AddLabel("Label7", {kStageLeft, 62, 110, 21}, "紧急(剩余秒)：");
    seUrgentAt = AddSpinEdit("seUrgentAt", {kStageLeft + 114, 58, 70, 31}, kLongestThreshold, 0);
    btnUrgentClr = AddSwatch("btnUrgentClr", {kStageLeft + 194, 60, 95, 27}, "紧急颜色");
    // Named here rather than in NameForScreenReaders, which covers only the duration fields and
    // the two colour labels.
    seWarnAt->setAccessibleName(QStringLiteral("提醒(剩余秒)"));
    seUrgentAt->setAccessibleName(QStringLiteral("紧急(剩余秒)"));
    AddLabel("Label8", {kStageLeft, 98, 110, 21}, "标题：");
    edTitle = new QLineEdit(this);
    edTitle->setObjectName(QStringLiteral("edTitle"));
    edTitle->setGeometry(kStageLeft + 114, 94, 175, 29);
    // The field counts UTF-16 units, so a character outside the basic plane uses up two of them.
    edTitle->setMaxLength(static_cast<int>(tarvik::kTitleLength));
    edTitle->setAccessibleName(QStringLiteral("标题"));

    GroupBox2 = new QGroupBox(QStringLiteral("阶段预览"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    GroupBox2->setGeometry(kStageLeft - 5, 128, 294, 122);
    auto* rows = new QVBoxLayout(GroupBox2);
    rows->setContentsMargins(2, 2, 2, 2);
    rows->setSpacing(0);
    QFont digits = looks::YaHei();
    digits.setPixelSize(kStagePreviewPixels);
    digits.setBold(true);
    // Holds the addresses of the member pointers, so that the loop stores each new label in its
    // member and not in a copy.
    const std::pair<QLabel**, const char*> previews[] = {{&lblStageNone, "lblStageNone"},
                                                         {&lblStageWarn, "lblStageWarn"},
                                                         {&lblStageUrgent, "lblStageUrgent"}};
    for (const auto& [row, name] : previews) {
        *row = new QLabel(GroupBox2);
        (*row)->setObjectName(QString::fromUtf8(name));
        (*row)->setAlignment(Qt::AlignCenter);
        (*row)->setFont(digits);
        (*row)->setAutoFillBackground(true);
        rows->addWidget(*row);
    }

    const tarvik::Settings design = tarvik::DesignSettings();
    ckOvertime = AddCheckBox("ckOvertime", {kStageLeft, 268, 290, 17},
                             "结束后继续计时(超时显示负数)", design.Overtime);
    ckFlash = AddCheckBox("ckFlash", {kStageLeft, 301, 290, 17}, "结束时背景闪烁", design.Flash);
    ckShowEnd =
        AddCheckBox("ckShowEnd", {kStageLeft, 334, 290, 17}, "全屏时显示结束时间", design.ShowEnd);
    AddLabel("Label9", {kStageLeft, 360, 110, 21}, "观众屏幕：");
    cbAudience = new QComboBox(this);
    cbAudience->setObjectName(QStringLiteral("cbAudience"));
    cbAudience->setGeometry(kStageLeft + 114, 356, 175, 29);
    cbAudience->setAccessibleName(QStringLiteral("观众屏幕"));
    // Has to stay last: it fills each stage control made above, the monitor list included, and
    // then draws the preview rows.
    ShowStage(design);
}

QPushButton* TfrmSetting::AddSwatch(const char* name, const QRect& place,
                                    const char* accessibleName) {
    auto* swatch = new QPushButton(this);
    swatch->setObjectName(QString::fromUtf8(name));
    swatch->setGeometry(place);
    swatch->setAccessibleName(QString::fromUtf8(accessibleName));
    swatch->setAutoDefault(false); // Enter in the dialog is OK's
    return swatch;
}

QLabel* TfrmSetting::AddLabel(const char* name, const QRect& place, const char* text) {
    auto* label = new QLabel(QString::fromUtf8(text), this);
    label->setObjectName(QString::fromUtf8(name));
    label->setGeometry(place);
    return label;
}

SpinEdit* TfrmSetting::AddSpinEdit(const char* name, const QRect& place, int maxValue, int value) {
    // The lower bound is 0 for each field; only the upper one differs from field to field.
    auto* edit = new SpinEdit(0, maxValue, value, this);
    edit->setObjectName(QString::fromUtf8(name));
    edit->setGeometry(place);
    return edit;
}

QCheckBox* TfrmSetting::AddCheckBox(const char* name, const QRect& place, const char* text,
                                    bool checked) {
    auto* box = new QCheckBox(QString::fromUtf8(text), this);
    box->setObjectName(QString::fromUtf8(name));
    // The text needs a little more height than the box at this font; keep it centred on its row.
    const int height = std::max(place.height(), box->sizeHint().height());
    // A row 17 high at y 268 has its centre at 276. If the box asks for 21, it is placed at 276 -
    // 10 = 266 and so grows on both sides instead of only downwards.
    box->setGeometry(place.x(), place.center().y() - height / 2, place.width(), height);
    box->setChecked(checked);
    return box;
}

QPushButton* TfrmSetting::AddButton(const char* name, const QRect& place, const char* caption,
                                    const char* picture) {
    auto* button = new QPushButton(looks::ButtonPicture(picture), QString::fromUtf8(caption), this);
    button->setObjectName(QString::fromUtf8(name));
    button->setGeometry(place);
    button->setIconSize(QSize(20, 20));
    return button;
}

void TfrmSetting::NameForScreenReaders() {
    // The fields and swatches have no caption of their own; their names come from the labels
    // beside them. Buttons and check boxes are read by their captions.
    const std::pair<QWidget*, const char*> names[] = {{seHour, "时长(时)"},
                                                      {seMinute, "时长(分)"},
                                                      {seSecond, "时长(秒)"},
                                                      {lblBGclr, "背景颜色"},
                                                      {lblFontClr, "字体颜色"}};
    for (const auto& [control, name] : names)
        control->setAccessibleName(QString::fromUtf8(name));
}

void TfrmSetting::SetTabOrder() {
    // The design's, then the room's.
    QWidget* order[] = {seSecond,  seMinute,   seHour,   ckHideTool, ckQuitFull, btnOK,
                        btnCancel, ckSound,    seWarnAt, btnWarnClr, seUrgentAt, btnUrgentClr,
                        edTitle,   ckOvertime, ckFlash,  ckShowEnd,  cbAudience};
    // Each call places the second widget right after the first, so the pairs must run from front
    // to back: 17 widgets make 16 calls. A new control belongs in the array at the place where Tab
    // should reach it.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    // The seconds come first, so typing can begin there as soon as the dialog opens.
    seSecond->setFocus();
}

void TfrmSetting::WireEvents() {
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    for (SpinEdit* edit : {seHour, seMinute, seSecond}) {
        // The field is captured by value, so the handler knows which of the three changed and can
        // correct that one.
        connect(edit, &SpinEdit::changed, this,
                [this, edit] { TarvikApplication::Guard([&] { seSecondChange(edit); }); });
    }
    // A label has no clicked signal, so the clicks on these five are picked out in eventFilter.
    for (QLabel* label : {Label4, Label5, lblBGclr, lblFontClr, lblPreview})
        label->installEventFilter(this);
    for (QPushButton* swatch : {btnWarnClr, btnUrgentClr})
        connect(swatch, &QPushButton::clicked, this,
                [this, swatch] { TarvikApplication::Guard([&] { StageColourClick(swatch); }); });
    // Both thresholds redraw the whole stage preview, which reads the fields itself and so needs
    // no argument.
    for (SpinEdit* edit : {seWarnAt, seUrgentAt})
        connect(edit, &SpinEdit::changed, this, [this] { PreviewStages(); });
}

// The sender matters only when it is a number field. The dialog passes itself on activation; the
// cast then yields null and only the preview text is refreshed.
void TfrmSetting::seSecondChange(QObject* sender) {
    // A negative value is replaced before the text is made. Should setting it signal a change
    // again, that second pass finds 0 and goes no deeper.
    if (auto* edit = qobject_cast<SpinEdit*>(sender); edit && edit->Value() < 0)
        edit->SetValue(0);
    lblPreview->setText(QString::fromStdString(
        tarvik::FormatFields(seHour->Value(), seMinute->Value(), seSecond->Value())));
}

// The swatch label holds the choice that Ask will return; the large preview only shows it. The
// stage rows come last because they read the swatch label.
void TfrmSetting::lblBGclrClick() {
    QColor chosen;
    if (!ChooseColour(chosen))
        return;
    SetFill(lblBGclr, chosen);
    SetFill(lblPreview, chosen);
    PreviewStages();
}

// The digit colour is kept as the fill of its swatch label but shown as text colour on the
// preview, so the two calls differ on purpose and must both be made.
void TfrmSetting::lblFontClrClick() {
    QColor chosen;
    if (!ChooseColour(chosen))
        return;
    SetFill(lblFontClr, chosen);
    SetTextColour(lblPreview, chosen);
    PreviewStages();
}

// Serves both stage swatches; the one clicked is passed in, and its property becomes the stored
// choice.
void TfrmSetting::StageColourClick(QPushButton* swatch) {
    QColor chosen;
    if (!ChooseColour(chosen))
        return;
    SetSwatchColour(swatch, chosen);
    PreviewStages();
}

// Waits until the colour dialog is closed. On cancel it returns false and leaves both `chosen` and
// the remembered colour untouched, so callers must not use `chosen` then.
bool TfrmSetting::ChooseColour(QColor& chosen) {
    if (!ColorDialog1)
        ColorDialog1 = ColourDialogOfTheRun(); // made when first needed: it is slow to build
    // Forces the native window into being; before the first showing windowHandle() could otherwise
    // be null on the next line.
    ColorDialog1->winId();
    ColorDialog1->windowHandle()->setTransientParent(windowHandle()); // stays over this dialog
    // Opens on the colour last accepted, whichever swatch that was for, and not on the colour of
    // the swatch just clicked.
    ColorDialog1->setCurrentColor(lastChosen_);
    if (ColorDialog1->exec() != QDialog::Accepted)
        return false;
    lastChosen_ = chosen = ColorDialog1->selectedColor();
    return true;
}

// Sets the two swatch labels as well as the preview, since the labels are what Ask reads back.
void TfrmSetting::ShowColours(const QColor& background, const QColor& digits) {
    SetFill(lblBGclr, background);
    SetFill(lblFontClr, digits);
    SetFill(lblPreview, background);
    SetTextColour(lblPreview, digits);
    if (lblStageNone) // not while the design's controls are made
        PreviewStages();
}

void TfrmSetting::ShowStage(const tarvik::Settings& shown) {
    // Limited while still unsigned: a stored 4000000000 cast straight to a signed 32-bit number
    // would come out negative, whereas here it becomes 359999. Pressing OK then returns the
    // limited value in place of the stored one.
    seWarnAt->SetValue(
        static_cast<std::int32_t>(std::min<std::uint32_t>(shown.WarnAt, kLongestThreshold)));
    seUrgentAt->SetValue(
        static_cast<std::int32_t>(std::min<std::uint32_t>(shown.UrgentAt, kLongestThreshold)));
    SetSwatchColour(btnWarnClr, looks::ToQColor(shown.WarnColor));
    SetSwatchColour(btnUrgentClr, looks::ToQColor(shown.UrgentColor));
    edTitle->setText(QString::fromStdString(shown.Title));
    ckOvertime->setChecked(shown.Overtime);
    ckFlash->setChecked(shown.Flash);
    ckShowEnd->setChecked(shown.ShowEnd);
    // The list is rebuilt at each opening, as monitors may have come or gone since the last one.
    ListMonitors(shown.Audience);
    PreviewStages();
}

// A choice is a monitor's position in the list, counted from 1, with 0 for none. It is not tied to
// the monitor's name, so another order of monitors makes the same number mean another screen.
void TfrmSetting::ListMonitors(std::uint32_t chosen) {
    cbAudience->clear();
    cbAudience->addItem(QStringLiteral("不使用"), 0u); // none
    std::uint32_t number = 0;
    for (const QScreen* monitor : AudienceView::Monitors()) {
        const QSize size = monitor->size();
        ++number;
        cbAudience->addItem(
            QString::fromStdString(tarvik::MonitorText(number, monitor->name().toStdString(),
                                                       size.width(), size.height())),
            number);
    }
    // After the loop `number` is the count of monitors. With two connected and 3 chosen, an extra
    // entry carrying 3 is added, so that pressing OK does not lose the choice.
    if (chosen > number) // kept for when it is back
        cbAudience->addItem(QStringLiteral("%1：（未连接）").arg(chosen), chosen);
    // The search finds an entry for whatever was chosen: 0 is the first item, 1 up to the count
    // are the monitors, and anything higher was just added.
    cbAudience->setCurrentIndex(cbAudience->findData(chosen));
}

// Writes only the fields that ShowStage loads; a new stage setting has to be added to both.
void TfrmSetting::ReadStage(tarvik::Settings& chosen) const {
    const auto threshold = [](const SpinEdit* edit) {
        // The clamp comes before the cast, since -1 cast to unsigned would be 4294967295 and
        // switch a threshold on instead of off.
        return static_cast<std::uint32_t>(std::clamp(edit->Value(), 0, kLongestThreshold));
    };
    chosen.WarnAt = threshold(seWarnAt);
    chosen.WarnColor = looks::FromQColor(SwatchColour(btnWarnClr));
    chosen.UrgentAt = threshold(seUrgentAt);
    chosen.UrgentColor = looks::FromQColor(SwatchColour(btnUrgentClr));
    // Trimmed first, so a title of nothing but spaces counts as empty and outer spaces take up
    // none of the title's length.
    chosen.Title = tarvik::TitleOf(edTitle->text().trimmed().toStdString());
    chosen.Overtime = ckOvertime->isChecked();
    chosen.Flash = ckFlash->isChecked();
    chosen.ShowEnd = ckShowEnd->isChecked();
    // Reads the number stored with the entry, not its row: the entry for an absent monitor 5 may
    // stand in row 3. With no entry selected the result is 0, which means none.
    chosen.Audience = cbAudience->currentData().toUInt();
}

// Draws from the controls alone, so it shows edits not yet accepted. The swatch labels and buttons
// must have their colours by then.
void TfrmSetting::PreviewStages() {
    const QColor background = Fill(lblBGclr);
    const auto threshold = [](const SpinEdit* edit) {
        // The same limits as in ReadStage, so the preview shows the threshold that OK would
        // return; change both together.
        return static_cast<std::uint32_t>(std::clamp(edit->Value(), 0, kLongestThreshold));
    };
    const auto time = [](std::uint32_t seconds) {
        // A threshold of 0 means the stage is not used, so the row says so instead of showing a
        // time of zero.
        return seconds == 0 ? QStringLiteral("关闭") // off
                            : QString::fromStdString(tarvik::Countdown::FormatTime(seconds));
    };
    const struct {
        QLabel* row;
        QString text;
        QColor colour;
    } rows[] = {
        {lblStageNone, QStringLiteral("正常"), Fill(lblFontClr)},
        {lblStageWarn, QStringLiteral("提醒 ") + time(threshold(seWarnAt)),
         SwatchColour(btnWarnClr)},
        {lblStageUrgent, QStringLiteral("紧急 ") + time(threshold(seUrgentAt)),
         SwatchColour(btnUrgentClr)},
    };
    for (const auto& [row, text, colour] : rows) {
        row->setText(text);
        // The stages differ only in digit colour; the background is common to the three rows.
        SetFill(row, background);
        SetTextColour(row, colour);
    }
}

// The duration in `shown` is not loaded: the three time fields keep what they last held, even
// after a cancel, and stand at 0:00:30 at first.
std::optional<tarvik::Settings> TfrmSetting::Ask(const tarvik::Settings& shown) {
    ShowColours(looks::ToQColor(shown.BGColor), looks::ToQColor(shown.FColor));
    ckQuitFull->setChecked(shown.QuitFull);
    ckHideTool->setChecked(shown.HideTool);
    ckSound->setChecked(shown.EnableSound);
    // Comes after ShowColours, because the rows it draws last use the background and digit colour
    // set there.
    ShowStage(shown);
    // Centres the dialog over its owner by taking half its own size from the owner's centre;
    // without an owner the position is left as it is.
    if (QWidget* owner = parentWidget())
        move(owner->frameGeometry().center() -
             QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    // Cancel, Escape and the close button all end here; the controls keep their edits, but those
    // that this method loads are overwritten at the next call.
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    // Starting from a copy carries over unchanged any setting that the dialog has no control for.
    tarvik::Settings chosen = shown;
    chosen.BGColor = looks::FromQColor(Fill(lblBGclr));
    chosen.FColor = looks::FromQColor(Fill(lblFontClr));
    // The fields are joined into one duration here; until then they are three separate numbers.
    chosen.Tarvik = tarvik::DurationOf(seHour->Value(), seMinute->Value(), seSecond->Value());
    chosen.QuitFull = ckQuitFull->isChecked();
    chosen.HideTool = ckHideTool->isChecked();
    chosen.EnableSound = ckSound->isChecked();
    ReadStage(chosen);
    return chosen;
}

bool TfrmSetting::event(QEvent* event) {
    // Refreshes the large preview whenever the window becomes active, which covers its first
    // showing, when no field has changed yet. The event still goes on to the base class.
    if (event->type() == QEvent::WindowActivate)
        TarvikApplication::Guard([this] { seSecondChange(this); });
    return QDialog::event(event);
}

bool TfrmSetting::eventFilter(QObject* watched, QEvent* event) {
    // The type is tested first because only then is the cast to a mouse event valid. Presses and
    // other buttons pass through to the label.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // The frame around the background swatch chooses the digit colour, as its neighbour does.
        if (watched == lblBGclr || watched == lblPreview)
            TarvikApplication::Guard([this] { lblBGclrClick(); });
        else
            TarvikApplication::Guard([this] { lblFontClrClick(); });
        // The release is used up here, so the label itself does not see it.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
