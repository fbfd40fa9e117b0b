#!/usr/bin/python3
"""Stand-ins for the desktop's two screen-saver services on a private session bus: the XDG
desktop portal's Inhibit (org.freedesktop.portal.Desktop) and org.freedesktop.ScreenSaver.

Usage: inhibitors.py LOG SERVICE...   (SERVICE: portal, screensaver, or screensaver-late, which
answers each Inhibit 3 s late, as a service just started on a loaded machine may)

Writes one line to LOG for each call, and for a caller that leaves the bus with holds still
open, each followed by the number of holds then open:
  portal.Inhibit WINDOW FLAGS REASON open=N
  portal.Close open=N
  screensaver.Inhibit APPLICATION REASON open=N
  screensaver.UnInhibit open=N
  gone open=N
and "ready" once the names are owned."""

import sys

from gi.repository import Gio, GLib

PORTAL_XML = """<node>
 <interface name="org.freedesktop.portal.Inhibit">
  <method name="Inhibit">
   <arg type="s" name="window" direction="in"/><arg type="u" name="flags" direction="in"/>
   <arg type="a{sv}" name="options" direction="in"/><arg type="o" name="handle" direction="out"/>
  </method>
 </interface>
</node>"""
REQUEST_XML = """<node>
 <interface name="org.freedesktop.portal.Request"><method name="Close"/></interface>
</node>"""
SAVER_XML = """<node>
 <interface name="org.freedesktop.ScreenSaver">
  <method name="Inhibit">
   <arg type="s" name="application" direction="in"/><arg type="s" name="reason" direction="in"/>
   <arg type="u" name="cookie" direction="out"/>
  </method>
  <method name="UnInhibit"><arg type="u" name="cookie" direction="in"/></method>
 </interface>
</node>"""


class Inhibitors:
    def __init__(self, log, services):
        self.log = open(log, "a", buffering=1, encoding="utf-8")
        self.bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        self.holds = {}  # key: (sender, handle or cookie) -> registration id (0 for cookies)
        self.cookie = 0
        self.request_info = Gio.DBusNodeInfo.new_for_xml(REQUEST_XML).interfaces[0]
        if "portal" in services:
            self.serve("org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
                       PORTAL_XML, self.portal)
        self.late = "screensaver-late" in services
        if "screensaver" in services or self.late:
            self.serve("org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver", SAVER_XML,
                       self.saver)
        self.bus.signal_subscribe("org.freedesktop.DBus", "org.freedesktop.DBus",
                                  "NameOwnerChanged", "/org/freedesktop/DBus", None,
                                  Gio.DBusSignalFlags.NONE, self.owner_changed)
        self.write("ready")

    def serve(self, name, path, xml, handler):
        info = Gio.DBusNodeInfo.new_for_xml(xml).interfaces[0]
        self.bus.register_object(path, info, handler, None, None)
        reply = self.bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                   "org.freedesktop.DBus", "RequestName",
                                   GLib.Variant("(su)", (name, 4)), None,
                                   Gio.DBusCallFlags.NONE, -1, None)
        assert reply.unpack()[0] == 1, f"{name} is taken"

    def write(self, line):
        self.log.write(line + "\n")

    def said(self, what):
        self.write(f"{what} open={len(self.holds)}")

    def portal(self, _bus, sender, _path, _interface, method, args, call):
        window, flags, options = args.unpack()
        token = options.get("handle_token", "t")
        handle = "/org/freedesktop/portal/desktop/request/%s/%s" % (
            sender[1:].replace(".", "_"), token)
        key = (sender, handle)
        self.holds[key] = self.bus.register_object(handle, self.request_info,
                                                   self.request(key), None, None)
        self.said(f"portal.Inhibit {window or '-'} {flags} {options.get('reason', '-')}")
        call.return_value(GLib.Variant("(o)", (handle,)))

    def request(self, key):
        def close(_bus, _sender, _path, _interface, _method, _args, call):
            self.bus.unregister_object(self.holds.pop(key))
            self.said("portal.Close")
            call.return_value(None)
        return close

    def saver(self, _bus, sender, _path, _interface, method, args, call):
        if method == "Inhibit":
            application, reason = args.unpack()
            self.cookie += 1
            self.holds[(sender, self.cookie)] = 0
            self.said(f"screensaver.Inhibit {application} {reason}")
            answer = GLib.Variant("(u)", (self.cookie,))
            if self.late:
                GLib.timeout_add(3000, lambda: call.return_value(answer) and False)
            else:
                call.return_value(answer)
        else:
            (cookie,) = args.unpack()
            if self.holds.pop((sender, cookie), None) is None:
                self.said(f"screensaver.UnInhibit-unknown {cookie}")
            else:
                self.said("screensaver.UnInhibit")
            call.return_value(None)

    def owner_changed(self, _bus, _sender, _path, _interface, _signal, args):
        name, _old, new = args.unpack()
        gone = [key for key in self.holds if key[0] == name and not new]
        for key in gone:
            registration = self.holds.pop(key)
            if registration:
                self.bus.unregister_object(registration)
        if gone:
            self.said("gone")


if __name__ == "__main__":
    Inhibitors(sys.argv[1], sys.argv[2:])
    GLib.MainLoop().run()
