// The main window's two views: the normal window, and a borderless full-screen one with bigger
// digits and, if asked, without the button bar.
#pragma once

#include <QtGlobal>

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
    /// The digits' size in this view; smaller where their text would not fit the display's
    /// width otherwise (a count-down of 100 hours and more).
    void SetDigitPoints(int points);
    /// Says that the display's text changed: the size is looked at again only when the text's
    /// length changed, so a tick costs nothing.
    void TextChanged();
    /// Says that the display's size changed.
    void Resized();

private:
    /// The view's size, or the largest below it at which the text fits.
    void Fit();

    QWidget* window_;
    QLabel* digits_;
    QWidget* bar_;
    int points_ = kNormalPoints;
    qsizetype fittedLength_ = -1;
};
