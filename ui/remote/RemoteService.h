// What the remote module offers the window, and what it asks of it: the module (loaded only with
// the remote on) holds the server, the links window and everything that needs the network.
#pragma once

#include <QObject>
#include <QString>
#include <QtPlugin>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "remote/RemoteState.h"

class QWidget;

/// The window's side: the count-down the remote watches and drives. Called on the GUI thread.
class RemoteHost {
public:
    virtual ~RemoteHost() = default;
    /// Where the count-down stands now.
    virtual tarvik::RemoteState State() const = 0;
    /// Performs `command` (`seconds` for Duration) as the window's own button would; false when it
    /// is refused (reset or a new duration while an exam is under way: 409).
    virtual bool Command(tarvik::RemoteCommand command, std::int64_t seconds) = 0;
    /// New tokens were made in the links window: saved into config.ini as OK saves. Returns the
    /// error's text, or "" when saved.
    virtual QString SaveTokens(const std::string& control, const std::string& view) = 0;
};

/// The remote's settings, as [remote] holds them.
struct RemoteOptions {
    std::uint16_t port = 8610;
    std::string bind; // "" every address
    std::string controlToken;
    std::string viewToken;
    std::uint32_t audience = 0; // the audience's monitor ([stage] Audience), which the links avoid
};

class RemoteService {
public:
    virtual ~RemoteService() = default;
    /// Listens with `options`; false with Error() set when the port cannot be had.
    virtual bool Listen(const RemoteOptions& options) = 0;
    /// Why the last Listen failed, in Chinese, for the box and the dialog's line; "" when it did
    /// not.
    virtual QString Error() const = 0;
    /// The count-down changed: every page is told.
    virtual void Changed() = 0;
    /// How many pages are connected.
    virtual int Pages() const = 0;
    /// Opens the links window (parented to `parent`, placed off `avoid`'s monitor when given).
    virtual void ShowLinks(QWidget* parent) = 0;
};

class RemoteServiceFactory {
public:
    virtual ~RemoteServiceFactory() = default;
    /// A new service for `host`, not yet listening.
    virtual std::unique_ptr<RemoteService> Create(RemoteHost& host) = 0;
};

#define RemoteServiceFactory_iid "org.brakmoor.Tarvik.RemoteServiceFactory/1"
Q_DECLARE_INTERFACE(RemoteServiceFactory, RemoteServiceFactory_iid)
