// The exam's record, exam-record.csv beside config.ini: a line an event (its local date and time,
// what happened, the row, the subject, the room), for a spreadsheet to open as it is.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "ExamEvent.h"
#include "ExamPlan.h"

namespace tarvik {

/// What a new record begins with: UTF-8's byte-order mark, by which a spreadsheet on either
/// platform takes the file as UTF-8, then the line of the columns' names.
inline constexpr std::string_view kRecordHead = "\xEF\xBB\xBF日期,时间,事件,考生组,科目,考场\r\n";

/// exam-record.csv beside config.ini.
std::filesystem::path RecordPath(const std::filesystem::path& configFile);

/// One field as CSV has it: as it is, or where it holds a comma, a double quote or a line break,
/// in double quotes with each of its own doubled.
std::string CsvField(std::string_view text);

/// The fields, each CsvField, separated by commas and ended by CR LF, as CSV's lines are.
std::string CsvLine(const std::vector<std::string>& fields);

/// The record's line of `event` of `plan`, at the local time `offset` seconds ahead of UTC:
/// "2027-01-04,09:00:01,开考,,数学,第3考场" and its line break.
std::string RecordLine(const ExamEvent& event, const ExamPlan& plan, std::int32_t offset);

/// Appends `lines` to the record `file`, beginning it with kRecordHead when it is new or empty.
/// Returns false when it could not be written whole, for the window to say so.
bool AppendRecord(const std::filesystem::path& file, std::string_view lines);

} // namespace tarvik
