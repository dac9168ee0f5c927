#!/usr/bin/python3
"""The desktop's notification service (org.freedesktop.Notifications) as a
test plays it on the session bus: every Notify is appended to OUT_FILE as one
line "replaces_id<TAB>summary<TAB>body". Prints "ready" once it owns the name.

fake_notifications.py OUT_FILE
"""
import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

INTERFACE = 'org.freedesktop.Notifications'


class Notifications(dbus.service.Object):
    def __init__(self, bus, out):
        self.out = out
        self.count = 0
        self.name = dbus.service.BusName(INTERFACE, bus)
        super().__init__(self.name, '/org/freedesktop/Notifications')

    @dbus.service.method(INTERFACE, in_signature='susssasa{sv}i', out_signature='u')
    def Notify(self, app_name, replaces_id, app_icon, summary, body, actions, hints, timeout):
        self.count += 1
        with open(self.out, 'a') as handle:
            handle.write(f'{int(replaces_id)}\t{summary}\t{body}\n')
        return int(replaces_id) or self.count

    @dbus.service.method(INTERFACE, in_signature='', out_signature='ssss')
    def GetServerInformation(self):
        return ('fake', 'test', '1', '1.2')


def main():
    DBusGMainLoop(set_as_default=True)
    service = Notifications(dbus.SessionBus(), sys.argv[1])
    print('ready', flush=True)
    GLib.MainLoop().run()
    return service


if __name__ == '__main__':
    main()
