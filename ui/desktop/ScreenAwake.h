// Keeps the display and the machine awake while the count-down runs: on Windows through the
// system's power request, on Linux through the desktop's portal, the desktop's screen saver
// service or the X server's own saver, whichever answers first.
#pragma once

#include <QObject>

#include <memory>

#include "ScreenHold.h"

class QWidget;

class ScreenAwake : public QObject {
    Q_OBJECT
public:
    /// For the count-down shown in `window`, which owns this.
    explicit ScreenAwake(QWidget* window);
    /// Lets go of a hold that is still taken.
    ~ScreenAwake() override;

    /// Follows the count-down to where it stands `now`: takes the hold when it has begun to run,
    /// lets it go when it has stopped, and otherwise does nothing. Returns at once: an answer from
    /// the desktop is waited for in the event loop.
    void Follow(const tarvik::Snapshot& now);

    // The platform's side, for ScreenAwake_<platform>.cpp.
    /// What the system's lists of holds say of Tarvik's ("powercfg /requests", the desktop's
    /// inhibitors): "Counting down".
    static constexpr wchar_t kReason[] = L"正在倒计时";
    /// The platform's way to hold the screen (ScreenAwake_<platform>.cpp): asks for the hold,
    /// gives it back, and gives back at its end one still taken.
    class Hold {
    public:
        virtual ~Hold() = default;
        virtual void Take() = 0;
        virtual void LetGo() = 0;
    };
    static std::unique_ptr<Hold> MakeHold(QWidget* window);

private:
    tarvik::ScreenHold rule_;
    std::unique_ptr<Hold> hold_;
};
