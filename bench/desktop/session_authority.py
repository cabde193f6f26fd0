#!/usr/bin/python3
# Stands in for the desktop's policy authority (polkit) on a private system bus, answering
# RealtimeKit as polkit answers it for a program of the active desktop session: the actions
# named on the command line are granted, every other one refused. Prints "ready" once it owns
# its name. Debian's python3 (python3-dbus, python3-gi).
import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

ACTIONS = {
    "realtime": "org.freedesktop.RealtimeKit1.acquire-real-time",
    "high": "org.freedesktop.RealtimeKit1.acquire-high-priority",
}


class Authority(dbus.service.Object):
    def __init__(self, bus, granted):
        super().__init__(bus, "/org/freedesktop/PolicyKit1/Authority")
        self.granted = granted

    @dbus.service.method("org.freedesktop.PolicyKit1.Authority",
                         in_signature="(sa{sv})sa{ss}us", out_signature="(bba{ss})")
    def CheckAuthorization(self, subject, action_id, details, flags, cancellation_id):
        return (action_id in self.granted, False, {})


dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
bus = dbus.SystemBus()
name = dbus.service.BusName("org.freedesktop.PolicyKit1", bus)
authority = Authority(bus, {ACTIONS[word] for word in sys.argv[1:]})
print("ready", flush=True)
GLib.MainLoop().run()
