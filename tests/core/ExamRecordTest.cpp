#include <gtest/gtest.h>

#include "CaseName.h"

#include "ExamRecord.h"
#include "ExamScript.h"
#include "TempFolder.h"

namespace {

using tarvik::ExamEventKind;

struct FieldCase {
    const char* name;
    std::string text, field;
};

class CsvFieldTest : public testing::TestWithParam<FieldCase> {};

TEST_P(CsvFieldTest, QuotesOnlyWhatCsvWouldSplit) {
    EXPECT_EQ(tarvik::CsvField(GetParam().text), GetParam().field);
}

INSTANTIATE_TEST_SUITE_P(Table, CsvFieldTest,
                         testing::Values(FieldCase{"plain", "第3考场", "第3考场"},
                                         FieldCase{"empty", "", ""},
                                         FieldCase{"a_comma", "数学, 物理", "\"数学, 物理\""},
                                         FieldCase{"a_quote", "\"AI\" 考试", "\"\"\"AI\"\" 考试\""},
                                         FieldCase{"a_line_break", "a\nb", "\"a\nb\""},
                                         FieldCase{"a_carriage_return", "a\rb", "\"a\rb\""},
                                         FieldCase{"a_single_quote_is_text", "'A'", "'A'"}),
                         CaseName);

struct LineCase {
    const char* name;
    tarvik::ExamEvent event;
    std::string line;
};

class RecordLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(RecordLineTest, GivesTheLocalDateTimeEventRowSubjectAndRoom) {
    tarvik::ExamPlan plan = examscript::Plan(5400, "25");
    plan.subject = "数学";
    plan.room = "第3考场, A楼";
    EXPECT_EQ(tarvik::RecordLine(GetParam().event, plan, examscript::kChina), GetParam().line);
}

constexpr std::int64_t kNine = examscript::kNine;

INSTANTIATE_TEST_SUITE_P(
    Table, RecordLineTest,
    testing::Values(
        LineCase{"the_start",
                 {kNine, ExamEventKind::Started},
                 "2027-01-04,09:00:00,开考,,数学,\"第3考场, A楼\"\r\n"},
        LineCase{"a_rows_end",
                 {kNine + 5400, ExamEventKind::RowEnded, 0},
                 "2027-01-04,10:30:00,结束,标准,数学,\"第3考场, A楼\"\r\n"},
        LineCase{"an_extra_rows_announcement",
                 {kNine + 5850, ExamEventKind::Announced, 1, 900},
                 "2027-01-04,10:37:30,延时25%：距离考试结束还有 15 分钟,延时25%,数学,\"第3考场, "
                 "A楼\"\r\n"},
        LineCase{"past_midnight_the_next_date",
                 {kNine + 15 * 3600 + 1, ExamEventKind::Recovered},
                 "2027-01-05,00:00:01,已恢复,,数学,\"第3考场, A楼\"\r\n"}),
    CaseName);

TEST(AppendRecord, BeginsANewFileWithTheMarkAndTheColumnsOnce) {
    TempFolder dir;
    const auto file = dir / "exam-record.csv";
    ASSERT_TRUE(tarvik::AppendRecord(file, "a\r\n"));
    ASSERT_TRUE(tarvik::AppendRecord(file, "b\r\n"));
    EXPECT_EQ(Slurp(file), std::string(tarvik::kRecordHead) + "a\r\nb\r\n");
}

TEST(AppendRecord, SaysSoWhenTheFileCannotBeWritten) {
    TempFolder dir;
    EXPECT_FALSE(tarvik::AppendRecord(dir / "no-such-folder" / "exam-record.csv", "a\r\n"));
}

} // namespace
