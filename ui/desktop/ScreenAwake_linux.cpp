#include "ScreenAwake.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>
#include <QTimer>
#include <QVariantMap>
#include <QWidget>

#include <cstdio>
#include <optional>

#include "ScreenHold.h"
#include "SessionBus.h"
#include "XScreenSaver.h"

namespace {

// Tries the ways in order, each asked without waiting, the next when one fails or is silent for
// kAnswerMs; the way that answered is asked first the next time. A hold let go while its answer
// is still awaited is given back when the answer comes. A call that is silent past kAnswerMs is
// kept waiting for (a service just started on a loaded machine), and the hold that it brings
// late is kept where nothing else holds the screen and it is still wanted, else given back at
// once. Without a session bus only the X server is asked, and no bus is started.
struct Platform : ScreenAwake::Hold {
    explicit Platform(QWidget* window) : window_(window) {}
    ~Platform() override {
        wanted_ = false;
        if (state_ == State::Open)
            Close();
        else if (state_ == State::Asking && way_ == Way::Portal)
            ClosePortal(PredictedRequest(token_)); // the answer would come too late to be read
        delete watcher_;
    }

    void Take() override {
        wanted_ = true;
        if (state_ == State::Idle)
            Ask(first_);
    }

    void LetGo() override {
        wanted_ = false;
        if (state_ == State::Open)
            Close();
    }

private:
    enum class Way { Portal, ScreenSaver, XServer };
    enum class State { Idle, Asking, Open };
    static constexpr int kAnswerMs = 2000;
    // How long a call given up on after kAnswerMs is still waited for.
    static constexpr int kLateMs = 120000;

    static QString Reason() { return QString::fromWCharArray(ScreenAwake::kReason); }

    void Ask(Way way) {
        way_ = way;
        state_ = State::Asking;
        if (way == Way::XServer) {
            Opened(SuspendXScreenSaver(true));
            return;
        }
        if (!triedBus_) {
            triedBus_ = true;
            bus_ = SessionBus();
        }
        if (!bus_ || !bus_->isConnected()) {
            Ask(Way::XServer);
            return;
        }
        QDBusMessage call;
        if (way == Way::Portal) {
            token_ = QStringLiteral("tarvik%1").arg(++asked_);
            call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.portal.Desktop"),
                                                  QStringLiteral("/org/freedesktop/portal/desktop"),
                                                  QStringLiteral("org.freedesktop.portal.Inhibit"),
                                                  QStringLiteral("Inhibit"));
            call << WindowIdentifier()
                 << tarvik::PortalInhibitFlags(
                        qEnvironmentVariable("XDG_CURRENT_DESKTOP").toStdString())
                 << QVariantMap{{QStringLiteral("handle_token"), token_},
                                {QStringLiteral("reason"), Reason()}};
        } else {
            call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.ScreenSaver"),
                                                  QStringLiteral("/org/freedesktop/ScreenSaver"),
                                                  QStringLiteral("org.freedesktop.ScreenSaver"),
                                                  QStringLiteral("Inhibit"));
            call << QGuiApplication::applicationName() << Reason();
        }
        watcher_ = new QDBusPendingCallWatcher(bus_->asyncCall(call, kLateMs), &calls_);
        QDBusPendingCallWatcher* asked = watcher_;
        QObject::connect(watcher_, &QDBusPendingCallWatcher::finished, watcher_,
                         [this, way](QDBusPendingCallWatcher* answer) {
                             if (answer == watcher_)
                                 Answered(*answer);
                             else
                                 AnsweredLate(*answer, way);
                         });
        // Silent for kAnswerMs: the next way is asked, and this call is waited for all the same.
        QTimer::singleShot(kAnswerMs, asked, [this, asked, way] {
            if (asked != watcher_)
                return;
            watcher_ = nullptr;
            if (way == Way::Portal)
                lateToken_ = token_;
            Ask(way == Way::Portal ? Way::ScreenSaver : Way::XServer);
        });
    }

    // The answer of a call that was given up on after kAnswerMs.
    void AnsweredLate(QDBusPendingCallWatcher& answer, Way way) {
        answer.deleteLater();
        const QDBusMessage reply = answer.reply();
        if (answer.isError() || reply.arguments().isEmpty()) {
            if (way == Way::Portal && answer.error().type() == QDBusError::NoReply)
                ClosePortal(PredictedRequest(lateToken_)); // later still: close it blind
            return;
        }
        const QVariant handle = reply.arguments().constFirst();
        if (wanted_ && state_ == State::Idle) { // nothing else holds it: this one is kept
            way_ = way;
            TakeHandle(handle);
            Opened(true);
            return;
        }
        if (way == Way::Portal)
            ClosePortal(qvariant_cast<QDBusObjectPath>(handle).path());
        else
            UnInhibit(handle.toUInt());
    }

    void TakeHandle(const QVariant& handle) {
        if (way_ == Way::Portal)
            request_ = qvariant_cast<QDBusObjectPath>(handle).path();
        else
            cookie_ = handle.toUInt();
    }

    void Answered(QDBusPendingCallWatcher& answer) {
        watcher_ = nullptr;
        answer.deleteLater();
        const QDBusMessage reply = answer.reply();
        if (answer.isError() || reply.arguments().isEmpty()) {
            Ask(way_ == Way::Portal ? Way::ScreenSaver : Way::XServer);
            return;
        }
        TakeHandle(reply.arguments().constFirst());
        Opened(true);
    }

    void Opened(bool ok) {
        state_ = ok ? State::Open : State::Idle;
        if (!ok) {
            SayNothingHolds();
            return;
        }
        first_ = way_;
        if (!wanted_)
            Close();
    }

    void Close() {
        state_ = State::Idle;
        switch (way_) {
        case Way::Portal:
            ClosePortal(request_);
            break;
        case Way::ScreenSaver:
            UnInhibit(cookie_);
            break;
        case Way::XServer:
            SuspendXScreenSaver(false);
            break;
        }
    }

    // Once: the count-down goes on all the same.
    void SayNothingHolds() {
        if (saidNothingHolds_)
            return;
        saidNothingHolds_ = true;
        std::fprintf(stderr, "Tarvik: nothing here keeps the screen awake while it counts (no "
                             "desktop portal, no ScreenSaver service, no X screen saver "
                             "extension); the count-down goes on\n");
    }

    void UnInhibit(uint cookie) {
        bus_->send(QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.ScreenSaver"),
                                                  QStringLiteral("/org/freedesktop/ScreenSaver"),
                                                  QStringLiteral("org.freedesktop.ScreenSaver"),
                                                  QStringLiteral("UnInhibit"))
                   << cookie);
    }

    void ClosePortal(const QString& request) {
        if (bus_ && !request.isEmpty())
            bus_->send(QDBusMessage::createMethodCall(
                QStringLiteral("org.freedesktop.portal.Desktop"), request,
                QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Close")));
    }

    // Where the portal puts the request it makes for `token`.
    QString PredictedRequest(const QString& token) const {
        QString sender = bus_ ? bus_->baseService() : QString();
        sender.remove(0, 1).replace(QLatin1Char('.'), QLatin1Char('_'));
        return QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
    }

    // The portal's name for the window: its X id on X11, nothing elsewhere.
    QString WindowIdentifier() const {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            return {};
        return QStringLiteral("x11:%1").arg(window_->winId(), 0, 16);
    }

    // The parent of every call still awaited, late ones too: gone with this, they answer nothing.
    QObject calls_;
    QWidget* window_;
    bool wanted_ = false;
    State state_ = State::Idle;
    Way way_ = Way::Portal;
    Way first_ = Way::Portal;
    bool triedBus_ = false;
    std::optional<QDBusConnection> bus_;
    QDBusPendingCallWatcher* watcher_ = nullptr;
    unsigned asked_ = 0;
    QString token_, lateToken_, request_;
    uint cookie_ = 0;
    bool saidNothingHolds_ = false;
};

} // namespace

std::unique_ptr<ScreenAwake::Hold> ScreenAwake::MakeHold(QWidget* window) {
    return std::make_unique<Platform>(window);
}
