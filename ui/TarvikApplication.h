// The application object: reports any exception that escapes an event handler and goes on.
#pragma once

#include <QApplication>
#include <QString>

#include <exception>
#include <filesystem>
#include <utility>

class QWidget;

class TarvikApplication : public QApplication {
    Q_OBJECT
public:
    /// Gives the toolkit only the program's name from `argv`: the rest of the command line is
    /// Tarvik's own, and the toolkit's options (-platform, -style, ...) are not taken from it.
    /// Also names the program, its maker and its version for the toolkit and the desktop, and
    /// puts the toolkit's own texts (standard buttons, the colour dialog, menus) into Chinese, and
    /// registers the font that Tarvik carries; a message from another thread is said only once.
    explicit TarvikApplication(char** argv);

    /// The window that owns every message box: the first window made, as the main window is.
    static void SetMainWindow(QWidget* window);
    static QWidget* MainWindow();

    /// The folder of config.ini, as the start chose it, where the exam's progress and record
    /// are kept too; empty when no file of Tarvik's own can be written (an installed copy that
    /// knows no user's folder).
    static void SetConfigFolder(const std::filesystem::path& folder);
    static std::filesystem::path ConfigFolder();

    /// The title of the program's message boxes, from the executable's file name.
    static QString Title();

    /// Shows `message` in a modal error box with one OK button, a full stop added as needed,
    /// owned by the main window so that it stands above it, also while that stays on top.
    /// Called on another thread (the sound thread), it hands the message to the UI thread and
    /// returns; without an application to show it, it writes the message on standard error.
    static void ShowException(const QString& message);

    /// Runs `handler`, reporting instead of passing on whatever it throws. Handlers connected to
    /// signals go through this, so that no exception crosses the toolkit's own code.
    template <typename Handler> static void Guard(Handler&& handler) noexcept {
        try {
            std::forward<Handler>(handler)();
        } catch (const std::exception& e) {
            ShowException(QString::fromUtf8(e.what()));
        } catch (...) {
            ShowException(QStringLiteral("Unknown error"));
        }
    }

    /// Delivers an event as usual; an exception thrown by the handler is reported and dropped.
    bool notify(QObject* receiver, QEvent* event) override;

private:
    void LoadToolkitTranslation();
    /// What other threads tell the message handler (the sound stack's, which says the same each
    /// time its server fails, or is still gone when it tries again) is said once.
    static void SayRepeatsOnce();
};
