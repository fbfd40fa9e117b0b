#include "XScreenSaver.h"

#include <QGuiApplication>

#include <cstdlib>

#include <xcb/screensaver.h>
#include <xcb/xcb.h>

namespace {

// Whether the server offers MIT-SCREEN-SAVER at version 1.1 or later, where suspend came: asked
// once, the extension first. A request of an extension the server lacks is a protocol error for
// which libxcb closes the whole connection (ssh -X untrusted, some VNC and remote desktops).
bool HasSuspend(xcb_connection_t* connection) {
    static const bool has = [connection] {
        const xcb_query_extension_reply_t* extension =
            xcb_get_extension_data(connection, &xcb_screensaver_id);
        if (!extension || !extension->present)
            return false;
        xcb_screensaver_query_version_reply_t* version = xcb_screensaver_query_version_reply(
            connection, xcb_screensaver_query_version(connection, 1, 1), nullptr);
        const bool suspends =
            version && (version->server_major_version > 1 ||
                        (version->server_major_version == 1 && version->server_minor_version >= 1));
        std::free(version);
        return suspends;
    }();
    return has;
}

} // namespace

bool SuspendXScreenSaver(bool suspend) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection || !HasSuspend(connection))
        return false;
    xcb_screensaver_suspend(connection, suspend ? 1 : 0);
    xcb_flush(connection);
    return true;
}
