// The main window's switch between its two views: the normal window, and the borderless full
// screen with the face's bigger digits and lines and, if asked, without the button bar.
#pragma once

class CountdownFace;
class QWidget;

class FullScreenSwitch {
public:
    FullScreenSwitch(QWidget* window, CountdownFace* face, QWidget* bar);

    bool IsFullScreen() const;
    /// Leaves full screen for the normal view with the bar, or enters it, hiding the bar when
    /// `hideBar`. The count-down, the colours and stay-on-top are left alone.
    void Toggle(bool hideBar);

private:
    QWidget* window_;
    CountdownFace* face_;
    QWidget* bar_;
};
