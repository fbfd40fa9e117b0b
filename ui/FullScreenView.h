// The main window's two views: the normal window, and a borderless full-screen one with bigger
// digits and, if asked, without the button bar.
#pragma once

class QLabel;
class QWidget;

class FullScreenView {
public:
    /// The digits are 72 points in the normal view and 120 in full screen.
    static constexpr int kNormalPoints = 72;
    static constexpr int kFullScreenPoints = 120;

    FullScreenView(QWidget* window, QLabel* digits, QWidget* bar);

    bool IsFullScreen() const;
    /// Leaves full screen for the normal view with the bar, or enters it, hiding the bar when
    /// `hideBar`. The count-down, the colours and stay-on-top are left alone.
    void Toggle(bool hideBar);
    void SetDigitPoints(int points);

private:
    QWidget* window_;
    QLabel* digits_;
    QWidget* bar_;
};
