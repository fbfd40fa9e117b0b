// The audience's view: the full-screen digits in a window of their own on a monitor of their own
// (a projector), while the operator's window stays where it is, as it is; it never takes the
// keyboard.
#pragma once

#include <QList>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <cstdint>

class QLabel;

class AudienceView : public QWidget {
    Q_OBJECT
public:
    AudienceView();

    /// The system's monitors as the settings number them: the primary first, then the others in
    /// the system's order.
    static QList<QScreen*> Monitors();
    /// The monitor that `audience` (config.ini's Audience) names, when it is there.
    static QScreen* Chosen(std::uint32_t audience);

    /// Covers `monitor`, in full screen, and leaves the keyboard's focus where it was.
    void Open(QScreen* monitor);
    /// Closes; nothing else changes.
    void Close();
    bool IsOpen() const { return monitor_ != nullptr; }

    /// What it shows, as the main window's full screen shows it: the digits' text, the end
    /// time's line, the title's (each line shown when asked for), their colours and the
    /// background's, and what a screen reader is told of the stage.
    void ShowDigits(const QString& text);
    void ShowEndTime(const QString& text);
    void ShowTitle(const QString& title, bool titleLine, bool endLine);
    void Paint(const QColor& background, const QColor& digits, const QColor& lines);
    void Describe(const QString& stage);

    QLabel* lblTitle = nullptr;
    QLabel* lblTime = nullptr;
    QLabel* lblEnd = nullptr;

signals:
    /// A double-click, as on the main window's digits.
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    /// The digits and the title at their full-screen sizes, or smaller where they would not fit.
    void Fit();
    /// Its monitor went away, or it was moved off it: it closes.
    void FollowMonitors();

    QPointer<QScreen> monitor_;
};
