// The count-down's face: the digits, with the title above them and the end line under them in
// full screen, drawn from the room's one value (RoomFace). The main window holds one, in its
// normal view and in full screen, and the audience's view another.
#pragma once

#include <QWidget>

#include <optional>

#include "RoomFace.h"

class ExamBoardView;
class QLabel;

class CountdownFace : public QWidget {
    Q_OBJECT
public:
    /// The digits are 72 points in the normal view and 120 in full screen.
    static constexpr int kNormalPoints = 72;
    static constexpr int kFullScreenPoints = 120;
    /// The title's and the end line's size in full screen.
    static constexpr int kTitlePoints = 40;
    static constexpr int kEndPoints = 32;
    /// The room between those lines and the screen's edge, in pixels.
    static constexpr int kLineEdge = 24;

    /// In the normal view until SetFullScreen.
    explicit CountdownFace(QWidget* parent);

    /// The design's time display, and the room's lines above and under it.
    QLabel* lblTitle = nullptr;
    QLabel* lblTime = nullptr;
    QLabel* lblEnd = nullptr;
    /// The exam board, in the digits' place in full screen while the face has one; made the
    /// first time.
    ExamBoardView* Board() const { return board_; }

    /// Draws `face`, only what differs from what it shows: the texts, their colours, what a
    /// screen reader is told, and the background, which is its window's (the main window's bar
    /// takes it too).
    void Show(const tarvik::RoomFace& face);
    /// Draws `face` whole, whatever it shows now: for new settings, which nothing else may
    /// have painted over.
    void Redraw(const tarvik::RoomFace& face);
    /// Full screen: the digits at 120 points and the lines the face asks for; else 72 points and
    /// no line, the design's window. The lines go before the normal view and come before full
    /// screen: never a line more in the normal window than its design.
    void SetFullScreen(bool full);
    bool IsFullScreen() const { return full_; }

signals:
    /// A double-click with the left button on the digits or a line.
    void doubleClicked();

protected:
    /// The board, when there is one, covers the whole face.
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Paint(const tarvik::RoomFace& face);
    /// The lines shown or hidden as the view and the face want them; in full screen with a
    /// board, the board alone.
    void PlaceLines();
    /// Draws the face's board when full screen shows it.
    void ShowBoard();
    /// The digits at the view's size, or the largest below it at which their text fits; looked
    /// at again only when the text's length or the display's size changes, never on a tick.
    void FitDigits();
    void FitLines();

    std::optional<tarvik::RoomFace> shown_;
    ExamBoardView* board_ = nullptr;
    bool full_ = false;
    int points_ = kNormalPoints;
    qsizetype fittedLength_ = -1;
};
