// The audience's view: the count-down's face in full screen in a window of its own on a monitor
// of its own (a projector), watching the session while the operator's window stays where it is,
// as it is; it never takes the keyboard.
#pragma once

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <cstdint>
#include <optional>

class CountdownFace;
class CountdownSession;

class AudienceView : public QWidget {
    Q_OBJECT
public:
    /// Shows `session`'s face from the moment it opens.
    explicit AudienceView(CountdownSession* session);

    /// The system's monitors as the settings number them: the primary first, then the others in
    /// the system's order.
    static QList<QScreen*> Monitors();
    /// The monitor that `audience` (config.ini's Audience) names, when it is there beside another.
    static QScreen* Chosen(std::uint32_t audience);
    /// Where a window of `frame` size, frame and all, stands wholly on another monitor than the
    /// one that `audience` names (tarvik::BesideAudience); none when the view has no monitor of its
    /// own.
    static std::optional<QPoint> Beside(std::uint32_t audience, QSize frame);

    /// Covers `monitor`, in full screen, and leaves the keyboard's focus where it was.
    void Open(QScreen* monitor);
    /// Closes; nothing else changes.
    void Close();
    bool IsOpen() const { return monitor_ != nullptr; }

    CountdownFace* Face() const { return face_; }

signals:
    /// A double-click, as on the main window's digits.
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    /// Its monitor went away, or it was moved off it: it closes.
    void FollowMonitors();

    CountdownFace* face_;
    QPointer<QScreen> monitor_;
};
