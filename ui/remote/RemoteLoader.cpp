#include "RemoteLoader.h"

#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

#include <cstdio>

#include "RoomFace.h"
#include "desktop/SoundCues.h"
#include "session/CountdownSession.h"

namespace {

// A tick up to this early counts as its second (the engine's rule).
constexpr std::chrono::milliseconds kEarlyTick{50};

std::string PhaseName(tarvik::Phase phase) {
    switch (phase) {
    case tarvik::Phase::Full:
        return "full";
    case tarvik::Phase::Running:
        return "running";
    case tarvik::Phase::Paused:
        return "paused";
    case tarvik::Phase::Ended:
        return "ended";
    case tarvik::Phase::Over:
        return "over";
    }
    return "full";
}

} // namespace

QStringList RemoteLoader::ModulePlaces() {
    QStringList places;
    for (const QString& sound : SoundCues::ModulePlaces())
        places.append(QDir::toNativeSeparators(
            QFileInfo(sound).dir().filePath(QStringLiteral(TARVIK_REMOTE_MODULE))));
    return places;
}

RemoteLoader::RemoteLoader(CountdownSession* session, tarvik::Countdown::Clock clock,
                           tarvik::WallClock wall, Window window, QObject* parent,
                           QStringList modulePlaces)
    : QObject(parent), session_(session), clock_(std::move(clock)), wall_(std::move(wall)),
      window_(std::move(window)), places_(std::move(modulePlaces)) {
    connect(session_, &CountdownSession::changed, this, [this](const tarvik::Snapshot& now) {
        Anchor(now);
        if (service_)
            service_->Changed();
    });
    Anchor(session_->Now());
}

RemoteLoader::~RemoteLoader() {
    service_.reset(); // before its module is let go of
}

void RemoteLoader::Apply(const tarvik::Settings& settings) {
    on_ = settings.Remote;
    options_.port = static_cast<std::uint16_t>(settings.Port);
    options_.bind = settings.Bind;
    options_.controlToken = settings.ControlToken;
    options_.viewToken = settings.ViewToken;
    options_.audience = settings.Audience;
    Follow();
}

void RemoteLoader::Allow() {
    allowed_ = true;
    Follow();
}

void RemoteLoader::Follow() {
    if (!on_) {
        service_.reset(); // the port is closed with it; the module stays mapped
        return;
    }
    if (!allowed_)
        return;
    if (!service_) {
        if (!loader_) {
            for (const QString& place : places_)
                if (QFileInfo(place).isFile()) {
                    loader_ = std::make_unique<QPluginLoader>(place);
                    break;
                }
        }
        auto* factory =
            loader_ ? qobject_cast<RemoteServiceFactory*>(loader_->instance()) : nullptr;
        if (!factory) {
            if (!said_)
                emit failed(loader_ ? QStringLiteral("遥控模块 %1 无法载入：%2")
                                          .arg(QDir::toNativeSeparators(loader_->fileName()),
                                               loader_->errorString())
                                    : QStringLiteral("找不到遥控模块：%1")
                                          .arg(places_.join(QStringLiteral("、"))));
            said_ = true;
            return;
        }
        service_ = factory->Create(*this);
    }
    if (!service_->Listen(options_))
        emit failed(service_->Error());
}

void RemoteLoader::Anchor(const tarvik::Snapshot& now) {
    const bool runs = now.Runs();
    const std::chrono::milliseconds at = clock_();
    if (runs && !running_)
        startedAt_ = at; // a start begins a fresh second, on which the ticks follow
    running_ = runs;
    if (!runs) {
        endsAtMs_.reset();
        return;
    }
    // The last tick's place on the start's grid of seconds: the change came at it (a tick) or
    // after it (a minute key), and a tick comes at most a little early.
    const auto sinceStart = at - startedAt_ + kEarlyTick;
    const auto lastTick =
        startedAt_ + (sinceStart / std::chrono::seconds(1)) * std::chrono::seconds(1);
    const std::int64_t wallAtTick = wall_.Now() - (at - lastTick).count();
    endsAtMs_ = now.phase == tarvik::Phase::Over
                    ? wallAtTick - static_cast<std::int64_t>(now.over) * 1000
                    : wallAtTick + static_cast<std::int64_t>(now.remaining) * 1000;
}

tarvik::RemoteState RemoteLoader::State() const {
    const tarvik::Snapshot now = session_->Now();
    tarvik::RemoteState s;
    s.phase = PhaseName(now.phase);
    s.remaining = now.remaining;
    s.over = now.over;
    s.duration = now.duration;
    s.text = now.Text();
    s.title = session_->Rules().Title;
    s.colour = tarvik::DigitColour(now.stage, session_->Rules());
    s.endsAtMs = endsAtMs_;
    s.nowMs = wall_.Now();
    if (const std::optional<tarvik::ExamBoard>& board = session_->Face().board)
        TellExam(*board, now, s);
    return s;
}

void RemoteLoader::TellExam(const tarvik::ExamBoard& board, const tarvik::Snapshot& now,
                            tarvik::RemoteState& s) const {
    s.exam = true;
    s.examUnderWay = session_->ExamUnderWay();
    // The exam keeps whole seconds of the wall clock: its ends are exact, not anchored on ticks.
    const std::int64_t second = board.now * 1000;
    s.endsAtMs.reset();
    if (now.Runs())
        s.endsAtMs = now.phase == tarvik::Phase::Over
                         ? second - static_cast<std::int64_t>(now.over) * 1000
                         : second + static_cast<std::int64_t>(now.remaining) * 1000;
    for (const tarvik::ExamRowLine& line : board.rows)
        s.rows.push_back({line.name, line.end * 1000, line.left, line.ended});
}

bool RemoteLoader::Command(tarvik::RemoteCommand command, std::int64_t seconds) {
    switch (command) {
    case tarvik::RemoteCommand::Start:
        session_->Start();
        return true;
    case tarvik::RemoteCommand::Pause:
        session_->Pause();
        return true;
    case tarvik::RemoteCommand::Toggle:
        session_->Toggle();
        return true;
    case tarvik::RemoteCommand::Reset:
        if (session_->ExamUnderWay()) // done at the laptop, which asks first
            return false;
        session_->Reset();
        return true;
    case tarvik::RemoteCommand::Plus:
        session_->MinuteMore();
        return true;
    case tarvik::RemoteCommand::Minus:
        session_->MinuteLess();
        return true;
    case tarvik::RemoteCommand::Duration: {
        if (session_->ExamUnderWay())
            return false;
        // Saved as OK saves it; a failed save is said on standard error, not in a box on the
        // lectern's screen.
        const QString error = window_.newDuration(static_cast<std::uint32_t>(seconds));
        if (!error.isEmpty())
            std::fprintf(stderr, "Tarvik: %s\n", error.toUtf8().constData());
        return true;
    }
    }
    return false;
}

QString RemoteLoader::SaveTokens(const std::string& control, const std::string& view) {
    options_.controlToken = control;
    options_.viewToken = view;
    return window_.saveTokens(control, view);
}
