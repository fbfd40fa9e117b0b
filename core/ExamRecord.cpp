#include "ExamRecord.h"

#include <fstream>
#include <system_error>

#include "CivilDate.h"

namespace tarvik {

std::filesystem::path RecordPath(const std::filesystem::path& configFile) {
    return configFile.parent_path() / "exam-record.csv";
}

std::string CsvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string quoted = "\"";
    for (char c : text)
        quoted += c == '"' ? std::string_view("\"\"") : std::string_view(&c, 1);
    return quoted + '"';
}

std::string CsvLine(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i)
        line += (i == 0 ? "" : ",") + CsvField(fields[i]);
    return line + "\r\n";
}

std::string RecordLine(const ExamEvent& event, const ExamPlan& plan, std::int32_t offset) {
    const std::int64_t local = event.at + offset;
    return CsvLine({IsoDateText(CivilDateOf(local)), ClockText(local, true), EventText(event, plan),
                    EventRow(event, plan), plan.subject, plan.room});
}

bool AppendRecord(const std::filesystem::path& file, std::string_view lines) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    const bool fresh = error || size == 0;
    std::ofstream out(file, std::ios::binary | std::ios::app);
    if (fresh)
        out << kRecordHead;
    out << lines;
    out.flush();
    return static_cast<bool>(out);
}

} // namespace tarvik
