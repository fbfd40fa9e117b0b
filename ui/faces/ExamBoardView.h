// The exam board as the room sees it in full screen: the subject and the room, the time of day
// large, the date, the exam's state, one line a row, the announcements on show; plain labels, so
// that a screen reader reads every text.
#pragma once

#include <QWidget>

#include <map>
#include <optional>
#include <vector>

#include "ExamBoard.h"

class QGridLayout;
class QLabel;

class ExamBoardView : public QWidget {
    Q_OBJECT
public:
    explicit ExamBoardView(QWidget* parent);

    /// Draws `board`, only the texts that differ, in `textColour`; the standard row's time left
    /// in `standardColour` (its stage's).
    void Show(const tarvik::ExamBoard& board, std::uint32_t textColour,
              std::uint32_t standardColour);

    /// The lines, for a look from outside: heading, clock, date, state, start.
    QLabel* lblHeading = nullptr;
    QLabel* lblClock = nullptr;
    QLabel* lblDate = nullptr;
    QLabel* lblState = nullptr;
    QLabel* lblStart = nullptr;
    QLabel* lblNotices = nullptr; // the announcements and "已恢复"

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    /// One row's three cells: its name, its end, its time left.
    struct RowLabels {
        QLabel* name;
        QLabel* end;
        QLabel* left;
    };
    /// As many rows' labels as `count`.
    void KeepRows(std::size_t count);
    /// The fonts by the board's height: the clock large, the rest in proportion.
    void SizeFonts();
    /// `label` at `pixels`, or smaller where its text would not fit its width.
    void Fit(QLabel* label, int pixels, bool bold);
    void Colour(std::uint32_t text, std::uint32_t standard);

    QGridLayout* rowsGrid_ = nullptr;
    std::vector<RowLabels> rows_;
    std::optional<tarvik::ExamBoard> shown_;
    std::map<QLabel*, qsizetype> fitted_; // each label's text length when it was last fitted
    std::uint32_t textColour_ = 0, standardColour_ = 0;
};
