#include "untSetting.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <utility>

#include "DurationFields.h"
#include "ExamPanel.h"
#include "FormControls.h"
#include "RemotePanel.h"
#include "RoomPanel.h"
#include "Settings.h"
#include "TarvikApplication.h"
#include "widgets/Looks.h"
#include "widgets/SpinEdit.h"

TfrmSetting* frmSetting = nullptr;

namespace {

// The design's 321 x 392, the room's panel right of it and the exam's right of that, the remote's
// strip under all three.
constexpr int kHalvesHeight = 392;
constexpr QSize kClient(961, kHalvesHeight + RemotePanel::kHeight);
constexpr int kFontPixels = 16;
constexpr int kPreviewPixels = 64;

// The colour dialog lives as long as the process. The toolkit writes the custom colours to a
// settings file of its own when a colour dialog is destroyed, and Tarvik writes no file but
// config.ini: so none is destroyed, and custom colours last for the run.
QColorDialog* ColourDialogOfTheRun() {
    static QColorDialog* const dialog = [] {
        auto* d = new QColorDialog;
        d->setObjectName(QStringLiteral("ColorDialog1"));
        // The toolkit's own, so that it behaves the same everywhere.
        d->setOption(QColorDialog::DontUseNativeDialog);
        return d;
    }();
    return dialog;
}

} // namespace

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
    Label5 = form::AddLabel(this, "Label5", {149, 60, 125, 27}, "");
    Label4 = form::AddLabel(this, "Label4", {149, 96, 125, 27}, "");
    form::SetFill(Label5, Qt::black);
    form::SetFill(Label4, Qt::black);
    Label1 = form::AddLabel(this, "Label1", {34, 22, 106, 21}, "时长(时分秒)：");
    Label2 = form::AddLabel(this, "Label2", {34, 62, 80, 21}, "背景颜色：");
    Label3 = form::AddLabel(this, "Label3", {34, 98, 80, 21}, "字体颜色：");
    lblBGclr = form::AddLabel(this, "lblBGclr", {152, 63, 119, 21}, "");
    lblFontClr = form::AddLabel(this, "lblFontClr", {152, 99, 119, 21}, "");

    seHour = form::AddSpinEdit(this, "seHour", {152, 18, 41, 31}, 0, 23, 0);
    seHour->SetMaxLength(2);
    seMinute = form::AddSpinEdit(this, "seMinute", {191, 18, 41, 31}, 0, 59, 0);
    seSecond = form::AddSpinEdit(this, "seSecond", {230, 18, 41, 31}, 0, 59, 30);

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
    ShowColours(looks::ToQColor(design.BGColor), looks::ToQColor(design.FColor));
    ckHideTool = form::AddCheckBox(this, "ckHideTool", {18, 268, 159, 17}, "全屏时隐藏控制栏",
                                   design.HideTool);
    ckQuitFull = form::AddCheckBox(this, "ckQuitFull", {18, 301, 143, 17}, "结束时退出全屏",
                                   design.QuitFull);
    ckSound =
        form::AddCheckBox(this, "ckSound", {213, 268, 92, 17}, "启用音效", design.EnableSound);
    Room = new RoomPanel(this, [this](QColor& chosen) { return ChooseColour(chosen); });
    Room->ShowColours(form::Fill(lblBGclr), form::Fill(lblFontClr));
    Exam = new ExamPanel(this);
    Remote = new RemotePanel(this, kHalvesHeight);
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
    // The design's, then the room's, then the exam's.
    QList<QWidget*> order = {seSecond,   seMinute, seHour,    ckHideTool,
                             ckQuitFull, btnOK,    btnCancel, ckSound};
    order += Room->TabOrder();
    order += Exam->TabOrder();
    order += Remote->TabOrder();
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    seSecond->setFocus();
}

void TfrmSetting::WireEvents() {
    connect(btnOK, &QPushButton::clicked, this,
            [this] { TarvikApplication::Guard([this] { btnOKClick(); }); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    for (SpinEdit* edit : {seHour, seMinute, seSecond}) {
        connect(edit, &SpinEdit::changed, this,
                [this, edit] { TarvikApplication::Guard([&] { seSecondChange(edit); }); });
    }
    for (QLabel* label : {Label4, Label5, lblBGclr, lblFontClr, lblPreview})
        label->installEventFilter(this);
}

void TfrmSetting::seSecondChange(QObject* sender) {
    if (auto* edit = qobject_cast<SpinEdit*>(sender); edit && edit->Value() < 0)
        edit->SetValue(0);
    lblPreview->setText(QString::fromStdString(
        tarvik::FormatFields(seHour->Value(), seMinute->Value(), seSecond->Value())));
}

void TfrmSetting::lblBGclrClick() {
    QColor chosen;
    if (!ChooseColour(chosen))
        return;
    form::SetFill(lblBGclr, chosen);
    form::SetFill(lblPreview, chosen);
    Room->ShowColours(chosen, form::Fill(lblFontClr));
}

void TfrmSetting::lblFontClrClick() {
    QColor chosen;
    if (!ChooseColour(chosen))
        return;
    form::SetFill(lblFontClr, chosen);
    form::SetTextColour(lblPreview, chosen);
    Room->ShowColours(form::Fill(lblBGclr), chosen);
}

void TfrmSetting::btnOKClick() {
    if (!Exam->Confirm())
        return;
    accept();
}

bool TfrmSetting::ChooseColour(QColor& chosen) {
    if (!ColorDialog1)
        ColorDialog1 = ColourDialogOfTheRun(); // made when first needed: it is slow to build
    ColorDialog1->winId();
    ColorDialog1->windowHandle()->setTransientParent(windowHandle()); // stays over this dialog
    ColorDialog1->setCurrentColor(lastChosen_);
    if (ColorDialog1->exec() != QDialog::Accepted)
        return false;
    lastChosen_ = chosen = ColorDialog1->selectedColor();
    return true;
}

void TfrmSetting::ShowColours(const QColor& background, const QColor& digits) {
    form::SetFill(lblBGclr, background);
    form::SetFill(lblFontClr, digits);
    form::SetFill(lblPreview, background);
    form::SetTextColour(lblPreview, digits);
    if (Room) // not while the design's controls are made
        Room->ShowColours(background, digits);
}

std::optional<tarvik::Settings> TfrmSetting::Ask(const tarvik::Settings& shown) {
    ShowColours(looks::ToQColor(shown.BGColor), looks::ToQColor(shown.FColor));
    ckQuitFull->setChecked(shown.QuitFull);
    ckHideTool->setChecked(shown.HideTool);
    ckSound->setChecked(shown.EnableSound);
    ShowDuration(shown.Tarvik);
    Room->Load(shown);
    Exam->Load(shown);
    Remote->Load(shown);
    if (QWidget* owner = parentWidget())
        move(owner->frameGeometry().center() -
             QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    tarvik::Settings chosen = shown;
    chosen.BGColor = looks::FromQColor(form::Fill(lblBGclr));
    chosen.FColor = looks::FromQColor(form::Fill(lblFontClr));
    if (DurationFields() != shownFields_) // the fields as they opened keep the duration as it is
        chosen.Tarvik = tarvik::DurationOf(seHour->Value(), seMinute->Value(), seSecond->Value());
    chosen.QuitFull = ckQuitFull->isChecked();
    chosen.HideTool = ckHideTool->isChecked();
    chosen.EnableSound = ckSound->isChecked();
    Room->Read(chosen);
    Exam->Read(chosen);
    Remote->Read(chosen);
    return chosen;
}

void TfrmSetting::ShowDuration(std::uint32_t seconds) {
    seHour->SetValue(static_cast<std::int32_t>(seconds / 3600));
    seMinute->SetValue(static_cast<std::int32_t>(seconds % 3600 / 60));
    seSecond->SetValue(static_cast<std::int32_t>(seconds % 60));
    shownFields_ = DurationFields();
}

QStringList TfrmSetting::DurationFields() const {
    return {seHour->text(), seMinute->text(), seSecond->text()};
}

bool TfrmSetting::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        TarvikApplication::Guard([this] { seSecondChange(this); });
    return QDialog::event(event);
}

bool TfrmSetting::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // The frame around the background swatch chooses the digit colour, as its neighbour does.
        if (watched == lblBGclr || watched == lblPreview)
            TarvikApplication::Guard([this] { lblBGclrClick(); });
        else
            TarvikApplication::Guard([this] { lblFontClrClick(); });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
