// A window's key preview: every key released in the window reaches the window before the control
// that has the focus, when its press was delivered to the window too.
#pragma once

#include <QObject>
#include <QSet>

#include <functional>

class QKeyEvent;
class QWidget;

class KeyPreview : public QObject {
    Q_OBJECT
public:
    /// Watches `window` and every widget inside it, also those added later. `keyUp` gets each
    /// released key once (auto-repeats not), where it is first delivered: to the control with
    /// the focus, or to the window when none has it; it returns true to take the key, which
    /// then goes no further. A release whose press went to another window (a dialog that the
    /// press closed) is not passed on, so that one key stroke never acts twice.
    KeyPreview(QWidget* window, std::function<bool(const QKeyEvent&)> keyUp);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Watch(QObject* object);
    /// The key that was struck, whatever it means by the time it is released: its scan code
    /// where the system gives one (Shift let go before "=" makes its press "+" and its release
    /// "="), else its meaning.
    static qint64 Struck(const QKeyEvent& key);

    QWidget* window_;
    std::function<bool(const QKeyEvent&)> keyUp_;
    QSet<qint64> pressed_; // keys pressed in this window and not yet released
};
