// The main window's two views: the normal window, and a borderless full-screen one with bigger
// digits and, if asked, without the button bar, and with the lines the room's settings ask for
// (the title above the digits, the end time under them).
#pragma once

#include <QtGlobal>

class QLabel;
class QWidget;

class FullScreenView {
public:
    /// The digits are 72 points in the normal view and 120 in full screen.
    static constexpr int kNormalPoints = 72;
    static constexpr int kFullScreenPoints = 120;
    /// The title's and the end time's size in full screen.
    static constexpr int kTitlePoints = 40;
    static constexpr int kEndPoints = 32;
    /// The room between those lines and the screen's edge, in pixels.
    static constexpr int kLineEdge = 24;

    /// `title` and `end` are the lines above and under the digits, hidden but in full screen.
    FullScreenView(QWidget* window, QLabel* digits, QWidget* bar, QLabel* title, QLabel* end);

    bool IsFullScreen() const;
    /// Leaves full screen for the normal view with the bar, or enters it, hiding the bar when
    /// `hideBar`. The count-down, the colours and stay-on-top are left alone.
    void Toggle(bool hideBar);
    /// The digits' size in this view; smaller where their text would not fit the display's
    /// width otherwise (a count-down of 100 hours and more).
    void SetDigitPoints(int points);
    /// Says that the display's text changed: the size is looked at again only when the text's
    /// length changed, so a tick costs nothing.
    void TextChanged();
    /// Says that the display's size changed.
    void Resized();
    /// Which lines full screen shows: the title, the end time; at once if it is shown.
    void ShowLines(bool title, bool end);
    /// Says that the title's text changed.
    void TitleChanged();

private:
    /// The view's size, or the largest below it at which the text fits.
    void Fit();
    /// The lines shown or hidden as the settings want them in the view, `full` screen or not.
    void PlaceLines(bool full);

    QWidget* window_;
    QLabel* digits_;
    QWidget* bar_;
    QLabel* title_;
    QLabel* end_;
    bool titleWanted_ = false;
    bool endWanted_ = false;
    int points_ = kNormalPoints;
    qsizetype fittedLength_ = -1;
};
