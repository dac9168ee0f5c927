#!/usr/bin/env bash
# One scenario of composer_e2e.py under an X server of its own, with a D-Bus
# session of its own for AT-SPI: composer.sh BIN_FOLDER SCENARIO
set -u
here=$(cd "$(dirname "$0")" && pwd)
exec "$here/../../scripts/with-xvfb" -s 1280x800x24 dbus-run-session -- /usr/bin/python3 "$here/composer_e2e.py" "$@"
