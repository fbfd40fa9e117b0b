#include "RoomPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <utility>

#include "Countdown.h"
#include "FormControls.h"
#include "MonitorChoice.h"
#include "TarvikApplication.h"
#include "faces/AudienceView.h"
#include "widgets/Looks.h"
#include "widgets/SpinEdit.h"
#include "widgets/TextRuleValidator.h"

namespace {

// The panel stands right of the design's 321 pixels, as high as the dialog.
constexpr QRect kPlace(321, 0, 320, 392);
constexpr int kLeft = 15;   // the room's column, in the panel
constexpr int kField = 129; // its fields
constexpr int kStagePreviewPixels = 22;
// What a stage's colour that is the background's says.
const QString kSameColour = QStringLiteral("与背景同色");

const tarvik::SettingsKey& Row(std::string_view name) {
    return tarvik::KeyOf(tarvik::kStageSection, name);
}

// A threshold's field, which takes every value that its row does.
SpinEdit* AddThreshold(QWidget* panel, const char* name, std::string_view key, int top,
                       const char* accessibleName) {
    const tarvik::SettingsKey& row = Row(key);
    SpinEdit* edit =
        form::AddSpinEdit(panel, name, {kField, top, 70, 31}, row.lowest, row.highest, 0);
    edit->setAccessibleName(QString::fromUtf8(accessibleName));
    return edit;
}

} // namespace

RoomPanel::RoomPanel(QWidget* dialog, ColourChooser choose)
    : QWidget(dialog), choose_(std::move(choose)) {
    setObjectName(QStringLiteral("RoomPanel"));
    setGeometry(kPlace);
    BuildControls();
    BuildPreview();
    WireEvents();
    Load(tarvik::DesignSettings());
}

void RoomPanel::BuildControls() {
    QLabel* warnLabel = form::AddLabel(this, "Label6", {kLeft, 22, 110, 21}, "提醒(剩余秒)：");
    seWarnAt = AddThreshold(this, "seWarnAt", "WarnAt", 18, "提醒(剩余秒)");
    btnWarnClr = form::AddSwatch(this, "btnWarnClr", {kLeft + 194, 20, 95, 27}, "提醒颜色");
    QLabel* urgentLabel = form::AddLabel(this, "Label7", {kLeft, 62, 110, 21}, "紧急(剩余秒)：");
    seUrgentAt = AddThreshold(this, "seUrgentAt", "UrgentAt", 58, "紧急(剩余秒)");
    btnUrgentClr = form::AddSwatch(this, "btnUrgentClr", {kLeft + 194, 60, 95, 27}, "紧急颜色");
    QLabel* titleLabel = form::AddLabel(this, "Label8", {kLeft, 98, 110, 21}, "标题：");
    edTitle = new QLineEdit(this);
    edTitle->setObjectName(QStringLiteral("edTitle"));
    edTitle->setGeometry(kField, 94, 175, 29);
    // The rule counts characters; the field's own limit, which counts UTF-16 units, only bounds a
    // paste before it (64 characters are at most 128 units).
    const std::size_t longest = Row("Title").longest;
    edTitle->setMaxLength(static_cast<int>(2 * longest));
    edTitle->setValidator(new TextRuleValidator(longest, edTitle));
    edTitle->setAccessibleName(QStringLiteral("标题"));
    ckOvertime = form::AddCheckBox(this, "ckOvertime", {kLeft, 268, 290, 17},
                                   "结束后继续计时(超时显示负数)", false);
    ckFlash = form::AddCheckBox(this, "ckFlash", {kLeft, 301, 290, 17}, "结束时背景闪烁", false);
    ckShowEnd =
        form::AddCheckBox(this, "ckShowEnd", {kLeft, 334, 290, 17}, "全屏时显示结束时间", false);
    QLabel* audienceLabel = form::AddLabel(this, "Label9", {kLeft, 360, 110, 21}, "观众屏幕：");
    cbAudience = new QComboBox(this);
    cbAudience->setObjectName(QStringLiteral("cbAudience"));
    cbAudience->setGeometry(kField, 356, 175, 29);
    cbAudience->setAccessibleName(QStringLiteral("观众屏幕"));
    // Each label the buddy of its control: the accessibility tree names the control by it (a
    // list on Linux is named by its current item, and by the label it is labelled by).
    const std::pair<QLabel*, QWidget*> buddies[] = {{warnLabel, seWarnAt},
                                                    {urgentLabel, seUrgentAt},
                                                    {titleLabel, edTitle},
                                                    {audienceLabel, cbAudience}};
    for (const auto& [label, control] : buddies)
        label->setBuddy(control);
    bindings_ = {{seWarnAt, &Row("WarnAt")},     {btnWarnClr, &Row("WarnColor")},
                 {seUrgentAt, &Row("UrgentAt")}, {btnUrgentClr, &Row("UrgentColor")},
                 {edTitle, &Row("Title")},       {ckOvertime, &Row("Overtime")},
                 {ckFlash, &Row("Flash")},       {ckShowEnd, &Row("ShowEnd")},
                 {cbAudience, &Row("Audience")}};
}

void RoomPanel::BuildPreview() {
    GroupBox2 = new QGroupBox(QStringLiteral("阶段预览"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    GroupBox2->setGeometry(kLeft - 5, 128, 294, 122);
    auto* rows = new QVBoxLayout(GroupBox2);
    rows->setContentsMargins(2, 2, 2, 2);
    rows->setSpacing(0);
    QFont digits = looks::YaHei();
    digits.setPixelSize(kStagePreviewPixels);
    digits.setBold(true);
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
}

void RoomPanel::WireEvents() {
    for (QPushButton* swatch : {btnWarnClr, btnUrgentClr})
        connect(swatch, &QPushButton::clicked, this,
                [this, swatch] { TarvikApplication::Guard([&] { StageColourClick(swatch); }); });
    for (SpinEdit* edit : {seWarnAt, seUrgentAt})
        connect(edit, &SpinEdit::changed, this, [this] { PreviewStages(); });
}

QList<QWidget*> RoomPanel::TabOrder() const {
    return {seWarnAt,   btnWarnClr, seUrgentAt, btnUrgentClr, edTitle,
            ckOvertime, ckFlash,    ckShowEnd,  cbAudience};
}

void RoomPanel::Load(const tarvik::Settings& shown) {
    for (const auto& [control, key] : bindings_) {
        if (key->longest > 0) {
            static_cast<QLineEdit*>(control)->setText(
                QString::fromStdString(tarvik::TextIn(shown, *key)));
            continue;
        }
        const std::int64_t value = tarvik::NumberIn(shown, *key);
        if (auto* edit = qobject_cast<SpinEdit*>(control))
            edit->SetValue(static_cast<std::int32_t>(value));
        else if (auto* box = qobject_cast<QCheckBox*>(control))
            box->setChecked(value != 0);
        else if (auto* swatch = qobject_cast<QPushButton*>(control))
            ShowSwatch(swatch, looks::ToQColor(static_cast<std::uint32_t>(value)));
        else if (control == cbAudience)
            ListMonitors(static_cast<std::uint32_t>(value));
    }
    PreviewStages();
}

void RoomPanel::Read(tarvik::Settings& chosen) const {
    for (const auto& [control, key] : bindings_) {
        if (key->longest > 0) {
            tarvik::SetText(chosen, *key, static_cast<QLineEdit*>(control)->text().toStdString());
            continue;
        }
        std::int64_t value = 0;
        if (auto* edit = qobject_cast<SpinEdit*>(control))
            value = edit->Value();
        else if (auto* box = qobject_cast<QCheckBox*>(control))
            value = box->isChecked() ? 1 : 0;
        else if (auto* swatch = qobject_cast<QPushButton*>(control))
            value = looks::FromQColor(form::SwatchColour(swatch));
        else if (control == cbAudience)
            value = cbAudience->currentData().toUInt();
        tarvik::SetNumber(chosen, *key, value);
    }
}

void RoomPanel::ShowColours(const QColor& background, const QColor& digits) {
    background_ = background;
    digits_ = digits;
    PreviewStages();
}

void RoomPanel::StageColourClick(QPushButton* swatch) {
    QColor chosen;
    if (!choose_(chosen))
        return;
    ShowSwatch(swatch, chosen);
    PreviewStages();
}

void RoomPanel::ShowSwatch(QPushButton* swatch, const QColor& colour) {
    form::SetSwatchColour(swatch, colour, colour == background_ ? kSameColour : QString());
}

std::uint32_t RoomPanel::Threshold(const SpinEdit* edit) const {
    for (const auto& [control, key] : bindings_) {
        if (control != edit)
            continue;
        tarvik::Settings kept;
        tarvik::SetNumber(kept, *key, edit->Value());
        return static_cast<std::uint32_t>(tarvik::NumberIn(kept, *key));
    }
    return 0;
}

void RoomPanel::PreviewStages() {
    const auto time = [](std::uint32_t seconds) {
        return seconds == 0 ? QStringLiteral("关闭") // off
                            : QString::fromStdString(tarvik::Countdown::FormatTime(seconds));
    };
    // A stage's colour that is the background's would show nothing (red digits on red, a flash
    // that changes nothing): said on its swatch and in its row, which is then drawn readably.
    for (QPushButton* swatch : {btnWarnClr, btnUrgentClr})
        ShowSwatch(swatch, form::SwatchColour(swatch));
    const struct {
        QLabel* row;
        QString text;
        QColor colour;
    } rows[] = {
        {lblStageNone, QStringLiteral("正常"), digits_},
        {lblStageWarn, QStringLiteral("提醒 ") + time(Threshold(seWarnAt)),
         form::SwatchColour(btnWarnClr)},
        {lblStageUrgent, QStringLiteral("紧急 ") + time(Threshold(seUrgentAt)),
         form::SwatchColour(btnUrgentClr)},
    };
    for (const auto& [row, text, colour] : rows) {
        const bool unseen = row != lblStageNone && colour == background_;
        row->setText(unseen ? text + QLatin1Char(' ') + kSameColour : text);
        form::SetFill(row, background_);
        form::SetTextColour(row, unseen ? form::ReadableOn(background_) : colour);
    }
}

void RoomPanel::ListMonitors(std::uint32_t chosen) {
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
    if (chosen > number) // kept for when it is back
        cbAudience->addItem(QStringLiteral("%1：（未连接）").arg(chosen), chosen);
    cbAudience->setCurrentIndex(cbAudience->findData(chosen));
}
