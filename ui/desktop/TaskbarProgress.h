// Shows the count-down's progress on the program's taskbar button: on Windows through the
// taskbar's own interface (ITaskbarList3), on Linux through the launcher-entry signal that docks
// and task managers listen for. Nothing in the window changes.
#pragma once

#include <QObject>

#include <memory>

#include "TaskbarState.h"

class QWidget;

class TaskbarProgress : public QObject {
    Q_OBJECT
public:
    /// For the taskbar button of `window`, which owns this.
    explicit TaskbarProgress(QWidget* window);
    ~TaskbarProgress() override;

    /// Shows `state`: the taskbar hears of it only when it looks different from what it shows
    /// (`LooksTheSame`).
    void Show(const tarvik::TaskbarState& state);

private:
    /// The platform's side, in TaskbarProgress_<platform>.cpp.
    struct Platform;
    /// Tells the taskbar what is now shown, `before` being what it showed.
    void Send(const tarvik::TaskbarState& before);

    tarvik::TaskbarState shown_;
    std::unique_ptr<Platform> platform_;
};
