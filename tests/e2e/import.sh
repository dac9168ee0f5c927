#!/usr/bin/env bash
# One scenario of import_e2e.py under an X server of its own, with a D-Bus
# session of its own for AT-SPI: import.sh BIN_FOLDER FIXTURES SCENARIO
set -u
here=$(cd "$(dirname "$0")" && pwd)
exec "$here/../../scripts/with-xvfb" -s 1280x800x24 dbus-run-session -- /usr/bin/python3 "$here/import_e2e.py" "$@"
