// Shows the count-down's progress on the program's taskbar button: on Windows through the
// taskbar's own interface (ITaskbarList3), on Linux through the launcher-entry signal that docks
// and task managers listen for. Nothing in the window changes.
#pragma once

#include <QObject>

#include <functional>
#include <memory>

#include "TaskbarState.h"

class QWidget;

class TaskbarProgress : public QObject {
    Q_OBJECT
public:
    /// For the taskbar button of `window`, which shows what `current` says.
    TaskbarProgress(QWidget* window, std::function<tarvik::TaskbarState()> current);
    ~TaskbarProgress() override;

    /// Says that the state may have changed. Once the event being handled is done, the state is
    /// read and shown: however often this is called meanwhile, the taskbar hears of it once,
    /// and only when it differs from what it shows. Returns at once.
    void Update();

private:
    struct Platform;
    void Send();

    std::function<tarvik::TaskbarState()> current_;
    tarvik::TaskbarState shown_;
    bool pending_ = false;
    std::unique_ptr<Platform> platform_;
};
