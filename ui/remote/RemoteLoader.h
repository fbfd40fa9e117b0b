// The window's side of the remote: loads the remote module (only with the remote on, after the
// first paint), hands it the [remote] settings, and is the count-down it watches and drives
// (RemoteHost over the session).
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "Countdown.h"
#include "ExamBoard.h"
#include "RemoteService.h"
#include "Settings.h"
#include "WallClock.h"

class CountdownSession;
class QPluginLoader;

class RemoteLoader : public QObject, public RemoteHost {
    Q_OBJECT
public:
    /// What the window does for the remote: a new duration taken as OK takes it (applied and
    /// saved), and new tokens saved; each returns the save's error, or "".
    struct Window {
        std::function<QString(std::uint32_t seconds)> newDuration;
        std::function<QString(const std::string& control, const std::string& view)> saveTokens;
    };

    /// Where the module is looked for: beside the program, then, on Linux, in the installed
    /// program's library folder (the sound module's places).
    static QStringList ModulePlaces();

    /// For `session`, whose ticks are on `clock` and whose time of day is `wall`.
    RemoteLoader(CountdownSession* session, tarvik::Countdown::Clock clock, tarvik::WallClock wall,
                 Window window, QObject* parent, QStringList modulePlaces = ModulePlaces());
    ~RemoteLoader() override;

    /// Takes the [remote] keys of `settings`: with the remote on (and loading allowed) the
    /// module is loaded and listens; off, the server stops and nothing more listens.
    void Apply(const tarvik::Settings& settings);
    /// Lets the module be loaded from now on: the window calls it once it has been drawn.
    void Allow();
    /// The service, while it is loaded and on.
    RemoteService* Service() const { return service_.get(); }

    tarvik::RemoteState State() const override;
    bool Command(tarvik::RemoteCommand command, std::int64_t seconds) override;
    QString SaveTokens(const std::string& control, const std::string& view) override;

signals:
    /// The server could not listen (the port is in use), or the module would not load: the
    /// text, in Chinese, for the error box.
    void failed(const QString& text);

private:
    /// Loads the module and listens, when on and allowed; stops it when off.
    void Follow();
    /// Notes where a change leaves the end on the wall clock.
    void Anchor(const tarvik::Snapshot& now);
    /// The exam board's part of `s`: its rows, whether it is under way, and the end of the
    /// window's count-down on the board's second.
    void TellExam(const tarvik::ExamBoard& board, const tarvik::Snapshot& now,
                  tarvik::RemoteState& s) const;

    CountdownSession* session_;
    tarvik::Countdown::Clock clock_;
    tarvik::WallClock wall_;
    Window window_;
    QStringList places_;
    bool allowed_ = false;
    bool on_ = false;
    RemoteOptions options_;
    std::unique_ptr<QPluginLoader> loader_;
    std::unique_ptr<RemoteService> service_;
    bool said_ = false; // a module that would not load is said once

    // The end on the wall clock while it runs: the tick grid's start on the boot clock, and the
    // wall clock at the last tick with the seconds then left.
    std::chrono::milliseconds startedAt_{0};
    std::optional<std::int64_t> endsAtMs_;
    bool running_ = false;
};
