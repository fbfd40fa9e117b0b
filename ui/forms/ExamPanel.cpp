#include "ExamPanel.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <system_error>
#include <utility>

#include "FormControls.h"
#include "MinutesText.h"
#include "TarvikApplication.h"
#include "desktop/FileManager.h"
#include "widgets/Looks.h"
#include "widgets/TextRuleValidator.h"

namespace {

// The panel stands right of the room's, as high as the dialog; its columns are the room's.
constexpr QRect kPlace(641, 0, 320, 392);
constexpr int kLeft = 15;
constexpr int kField = 129;
constexpr int kFieldWidth = 175;
constexpr int kRow = 36; // from one field to the next
constexpr int kFirstField = 50;

// How times are typed, under the fields while they are well-formed.
const char* const kTimesHint = "时间填分钟数，或“分:秒”（如 1:30）";
// The check line's colours: the hint's, and a problem's.
constexpr QColor kHintColour(96, 96, 96);
constexpr QColor kProblemColour(192, 0, 0);

const tarvik::SettingsKey& Row(std::string_view name) {
    return tarvik::KeyOf(tarvik::kExamSection, name);
}

} // namespace

ExamPanel::ExamPanel(QWidget* dialog) : QWidget(dialog) {
    setObjectName(QStringLiteral("ExamPanel"));
    setGeometry(kPlace);
    BuildControls();
    WireEvents();
    Load(tarvik::DesignSettings());
}

QLineEdit* ExamPanel::AddField(const char* name, int top, std::string_view key,
                               const char* placeholder) {
    auto* field = new QLineEdit(this);
    field->setObjectName(QString::fromUtf8(name));
    field->setGeometry(kField, top, kFieldWidth, 29);
    field->setPlaceholderText(QString::fromUtf8(placeholder));
    // As the title's field: the rule counts characters, the field's own limit UTF-16 units.
    const std::size_t longest = Row(key).longest;
    if (longest > 0) {
        field->setMaxLength(static_cast<int>(2 * longest));
        field->setValidator(new TextRuleValidator(longest, field));
    }
    return field;
}

void ExamPanel::BuildControls() {
    ckExam = form::AddCheckBox(this, "ckExam", {kLeft, 20, 290, 17}, "启用考试看板", false);
    const struct {
        QLineEdit** field;
        const char* name;
        const char* label;
        const char* labelName;
        std::string_view key;
        const char* placeholder;
        const char* accessibleName;
    } fields[] = {
        {&edSubject, "edSubject", "科目：", "Label10", "Subject", "如 数学", "科目"},
        {&edRoom, "edRoom", "考场：", "Label11", "Room", "如 第3考场", "考场"},
        {&edReading, "edReading", "阅读时间(分)：", "Label12", "Reading", "0：不设",
         "阅读时间(分)"},
        {&edExtra, "edExtra", "延时(%)：", "Label13", "Extra", "如 25,50", "延时(%)"},
        {&edAnnounce, "edAnnounce", "提醒(分)：", "Label14", "Announce", "如 30,15,5",
         "结束前提醒(分)"},
        {&edStartAt, "edStartAt", "开考时间：", "Label15", "StartAt", "如 09:00，可留空",
         "开考时间"},
    };
    int top = kFirstField;
    for (const auto& f : fields) {
        QLabel* label = form::AddLabel(this, f.labelName, {kLeft, top + 4, 110, 21}, f.label);
        *f.field = AddField(f.name, top, f.key, f.placeholder);
        (*f.field)->setAccessibleName(QString::fromUtf8(f.accessibleName));
        // The label the buddy of its field: the accessibility tree names the field by it.
        label->setBuddy(*f.field);
        top += kRow;
    }
    lblExamCheck = form::AddLabel(this, "lblExamCheck", {kLeft, top, 290, 66}, "");
    lblExamCheck->setWordWrap(true);
    lblExamCheck->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont small = font();
    small.setPixelSize(13);
    lblExamCheck->setFont(small);
    btnRecordFolder = new QPushButton(QStringLiteral("打开考试记录文件夹"), this);
    btnRecordFolder->setObjectName(QStringLiteral("btnRecordFolder"));
    btnRecordFolder->setGeometry(kLeft, 339, 190, 37);
    btnRecordFolder->setAutoDefault(false); // Enter in the dialog is OK's
    btnRecordFolder->setAccessibleDescription(QStringLiteral("exam-record.csv 所在的文件夹"));
    bindings_ = {
        {ckExam, &Row("Exam"), Shown::Flag, nullptr},
        {edSubject, &Row("Subject"), Shown::Text, nullptr},
        {edRoom, &Row("Room"), Shown::Text, nullptr},
        // "The reading time is a number of minutes (or minutes:seconds, 1:30), at most 1440"
        {edReading, &Row("Reading"), Shown::Minutes,
         "阅读时间应为分钟数（或“分:秒”，如 1:30），最多 1440 分钟。"},
        // "The extra time is percents from 1 to 200, separated by commas, at most four"
        {edExtra, &Row("Extra"), Shown::Text,
         "延时应为 1 到 200 的百分数，用逗号隔开，最多 4 个，如 25,50。"},
        // "The announcements are minutes (or minutes:seconds) before the end, separated by
        // commas, at most eight, each at most 1440 minutes"
        {edAnnounce, &Row("Announce"), Shown::MinutesList,
         "提醒应为结束前的分钟数（或“分:秒”），用逗号隔开，最多 8 个，每个最多 1440 分钟，"
         "如 30,15,5。"},
        // "The start is hours:minutes, 09:00; empty to start with 开始"
        {edStartAt, &Row("StartAt"), Shown::Text,
         "开考时间应为“时:分”，如 09:00；按“开始”开考请留空。"},
    };
}

void ExamPanel::WireEvents() {
    for (QLineEdit* field : {edReading, edExtra, edAnnounce, edStartAt})
        connect(field, &QLineEdit::textChanged, this, [this] { ShowCheck(); });
    connect(btnRecordFolder, &QPushButton::clicked, this,
            [this] { TarvikApplication::Guard([this] { btnRecordFolderClick(); }); });
}

QList<QWidget*> ExamPanel::TabOrder() const {
    return {ckExam, edSubject, edRoom, edReading, edExtra, edAnnounce, edStartAt, btnRecordFolder};
}

void ExamPanel::Load(const tarvik::Settings& shown) {
    for (const auto& [control, key, how, malformed] : bindings_) {
        auto* field = qobject_cast<QLineEdit*>(control);
        switch (how) {
        case Shown::Flag:
            static_cast<QCheckBox*>(control)->setChecked(tarvik::NumberIn(shown, *key) != 0);
            break;
        case Shown::Text:
            field->setText(QString::fromStdString(tarvik::TextIn(shown, *key)));
            break;
        case Shown::Minutes:
            field->setText(QString::fromStdString(
                tarvik::MinutesText(static_cast<std::uint32_t>(tarvik::NumberIn(shown, *key)))));
            break;
        case Shown::MinutesList:
            field->setText(
                QString::fromStdString(tarvik::MinutesListText(tarvik::TextIn(shown, *key))));
            break;
        }
    }
    ShowCheck();
}

const ExamPanel::Binding* ExamPanel::FirstMalformed() const {
    for (const Binding& binding : bindings_) {
        const auto* field = qobject_cast<const QLineEdit*>(binding.control);
        if (!binding.malformed || !field)
            continue;
        const std::string text = field->text().toStdString();
        const tarvik::SettingsKey& key = *binding.key;
        bool wellFormed = true;
        switch (binding.shown) {
        case Shown::Flag:
            break;
        case Shown::Text:
            wellFormed = !key.wellFormed || key.wellFormed(text);
            break;
        case Shown::Minutes: {
            const auto seconds = tarvik::SecondsOfMinutes(text.empty() ? "0" : text);
            wellFormed = seconds && *seconds >= static_cast<std::uint32_t>(key.lowest) &&
                         *seconds <= static_cast<std::uint32_t>(key.highest);
            break;
        }
        case Shown::MinutesList: {
            const auto seconds = tarvik::SecondsListOf(text);
            wellFormed = seconds && key.wellFormed(*seconds);
            break;
        }
        }
        if (!wellFormed)
            return &binding;
    }
    return nullptr;
}

void ExamPanel::ShowCheck() {
    const Binding* malformed = FirstMalformed();
    lblExamCheck->setText(QString::fromUtf8(malformed ? malformed->malformed : kTimesHint));
    form::SetTextColour(lblExamCheck, malformed ? kProblemColour : kHintColour);
}

bool ExamPanel::Confirm() {
    const Binding* malformed = FirstMalformed();
    if (!malformed)
        return true;
    auto* field = static_cast<QLineEdit*>(malformed->control);
    Say(QString::fromUtf8(malformed->malformed));
    field->setFocus();
    field->selectAll();
    return false;
}

void ExamPanel::Read(tarvik::Settings& chosen) const {
    for (const auto& [control, key, how, malformed] : bindings_) {
        const auto* field = qobject_cast<const QLineEdit*>(control);
        const std::string text = field ? field->text().toStdString() : std::string();
        switch (how) {
        case Shown::Flag:
            tarvik::SetNumber(chosen, *key, static_cast<QCheckBox*>(control)->isChecked() ? 1 : 0);
            break;
        case Shown::Text:
            tarvik::SetText(chosen, *key, text);
            break;
        case Shown::Minutes:
            tarvik::SetNumber(chosen, *key,
                              tarvik::SecondsOfMinutes(text.empty() ? "0" : text).value_or(0));
            break;
        case Shown::MinutesList:
            tarvik::SetText(chosen, *key, tarvik::SecondsListOf(text).value_or(""));
            break;
        }
    }
}

void ExamPanel::btnRecordFolderClick() {
    const std::filesystem::path folder = TarvikApplication::ConfigFolder();
    // In the platform's own spelling, as every message that names a file.
    const QString shown = QDir::toNativeSeparators(QString::fromStdU16String(folder.u16string()));
    std::error_code ec;
    if (folder.empty()) {
        // "No folder can keep the exam's record: Tarvik knows no folder of the user's"
        Say(QStringLiteral("没有可以保存考试记录的文件夹：不知道用户的配置文件夹在哪里。"));
        return;
    }
    std::filesystem::create_directories(folder, ec); // the first save would make it too
    if (!std::filesystem::is_directory(folder, ec) || !ShowFolder(folder))
        Say(QStringLiteral("无法打开考试记录所在的文件夹：") + shown + QLatin1Char('.'));
}

void ExamPanel::Say(const QString& text) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("设置"), text, QMessageBox::Ok, window());
    box.setFont(looks::YaHei());
    box.exec();
}
