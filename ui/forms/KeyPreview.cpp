#include "KeyPreview.h"

#include <QChildEvent>
#include <QKeyEvent>
#include <QWidget>

#include <utility>

KeyPreview::KeyPreview(QWidget* window, std::function<bool(const QKeyEvent&)> keyUp)
    : QObject(window), window_(window), keyUp_(std::move(keyUp)) {
    Watch(window);
}

void KeyPreview::Watch(QObject* object) {
    // A window of its own inside this one (a dialog) has keys of its own.
    if (!object->isWidgetType() || (object != window_ && static_cast<QWidget*>(object)->isWindow()))
        return;
    object->installEventFilter(this);
    for (QObject* child : object->children())
        Watch(child);
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ChildAdded) {
        Watch(static_cast<QChildEvent*>(event)->child());
    } else if (event->type() == QEvent::WindowDeactivate && watched == window_) {
        // Keys pressed here and released elsewhere must not count at a later release here.
        pressed_.clear();
    } else if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        // A key the focused control passes on reaches its parents too: take it at the first.
        const auto* key = static_cast<QKeyEvent*>(event);
        QWidget* focus = window_->focusWidget();
        const QObject* first = focus ? static_cast<QObject*>(focus) : window_;
        if (watched != first || key->isAutoRepeat())
            return QObject::eventFilter(watched, event);
        if (event->type() == QEvent::KeyPress)
            pressed_.insert(Struck(*key));
        else if (pressed_.remove(Struck(*key)))
            return keyUp_(*key);
    }
    return QObject::eventFilter(watched, event);
}

qint64 KeyPreview::Struck(const QKeyEvent& key) {
    if (key.nativeScanCode() != 0)
        return qint64{1} << 32 | key.nativeScanCode();
    return key.key();
}
