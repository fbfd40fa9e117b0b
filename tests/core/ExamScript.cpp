#include "ExamScript.h"

#include "CivilDate.h"

namespace examscript {

tarvik::ExamPlan Plan(std::uint32_t writing, std::string extra, std::uint32_t reading,
                      std::string announce, std::string startAt) {
    tarvik::Settings s = tarvik::DesignSettings();
    s.Tarvik = writing;
    s.Extra = extra;
    s.Reading = reading;
    s.Announce = announce;
    s.StartAt = startAt;
    return tarvik::PlanOf(s);
}

tarvik::Exam NewExam(const tarvik::ExamPlan& plan, tarvik::ExamProgress progress) {
    return tarvik::Exam(
        plan, [](std::int64_t) { return kChina; }, std::move(progress));
}

namespace {

void Give(tarvik::Exam& exam, Act act, std::int64_t ms) {
    switch (act) {
    case Act::Start:
        exam.Start(ms);
        return;
    case Act::Pause:
        exam.Pause(ms);
        return;
    case Act::Resume:
        exam.Resume(ms);
        return;
    case Act::More:
    case Act::Less:
        exam.MoveMinute(ms, act == Act::More);
        return;
    case Act::Reset:
        exam.Reset(ms);
        return;
    }
}

} // namespace

Outcome Run(const tarvik::ExamPlan& plan, const std::vector<Step>& steps, std::int64_t untilMs,
            Looks looks, const std::filesystem::path& folder) {
    tarvik::Exam exam = NewExam(plan);
    Outcome outcome;
    const auto look = [&](std::int64_t afterMs) {
        if (looks == Looks::RestartEverySecond) {
            tarvik::SaveProgress(folder / "exam-progress.ini", exam.Progress());
            exam = NewExam(plan, tarvik::LoadProgress(folder / "exam-progress.ini").progress);
        }
        const tarvik::ExamLook seen = exam.LookAt(kNine * 1000 + afterMs);
        for (const tarvik::ExamEvent& event : seen.events)
            outcome.events.push_back(Told(event, plan));
        outcome.board = Summary(seen.board);
    };
    std::int64_t tick = 0;
    const auto tickTo = [&](std::int64_t afterMs) {
        for (; looks != Looks::AtCommands && tick < afterMs; tick += 1000)
            look(tick);
    };
    for (const Step& step : steps) {
        tickTo(step.afterMs);
        look(step.afterMs);
        Give(exam, step.act, kNine * 1000 + step.afterMs);
    }
    tickTo(untilMs);
    look(untilMs);
    outcome.progress = exam.Progress();
    return outcome;
}

std::string Summary(const tarvik::ExamBoard& board) {
    std::string text = board.stateText;
    for (const tarvik::ExamRowLine& row : board.rows)
        text += " / " + row.name + " " + row.leftText + " " + row.endText;
    return text;
}

std::string Told(const tarvik::ExamEvent& event, const tarvik::ExamPlan& plan) {
    const std::string row = tarvik::EventRow(event, plan);
    const bool named = event.kind == tarvik::ExamEventKind::RowEnded;
    return tarvik::ClockText(event.at + kChina, true) + " " + tarvik::EventText(event, plan) +
           (named ? " " + row : "");
}

} // namespace examscript
