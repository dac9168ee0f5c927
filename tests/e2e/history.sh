#!/usr/bin/env bash
# One scenario of history_e2e.py on a virtual display with its own D-Bus
# session (AT-SPI runs on it): history.sh BIN_FOLDER SCENARIO
set -u
exec xvfb-run -a -s "-screen 0 1280x800x24" dbus-run-session -- /usr/bin/python3 \
    "$(dirname "$0")/history_e2e.py" "$@"
