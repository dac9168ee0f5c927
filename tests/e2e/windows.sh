#!/usr/bin/env bash
# One scenario of windows_e2e.py under an X server of its own (1366x768, the
# small laptop screen) with a D-Bus session of its own for AT-SPI:
# windows.sh BIN_FOLDER SCENARIO [SCREENSHOT_FOLDER]
set -u
here=$(cd "$(dirname "$0")" && pwd)
exec "$here/../../scripts/with-xvfb" -s 1366x768x24 dbus-run-session -- /usr/bin/python3 "$here/windows_e2e.py" "$@"
