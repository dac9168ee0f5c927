#!/usr/bin/env bash
# with_keyring.sh running|no-service|no-bus COMMAND...
# Runs COMMAND with a desktop keyring as a user's session has one: its own
# session bus with GNOME Keyring's Secret Service, unlocked with a test
# password, in a scratch home; or a session bus on which no keyring runs
# or can be started; or no session bus at all. QM_KEYRING tells COMMAND which.
set -u
mode=${1:?running, no-service or no-bus}
shift
[ $# -gt 0 ] || { echo "usage: with_keyring.sh MODE COMMAND..." >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share" XDG_CONFIG_HOME="$work/home/.config"
export XDG_RUNTIME_DIR="$work/run" QM_KEYRING="$mode"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY XDG_CURRENT_DESKTOP

case $mode in
running)
    cat >"$work/session.sh" <<'INNER'
#!/usr/bin/env bash
# The login keyring is made and unlocked with this password, as a login does.
printf 'keyring-test-password' | gnome-keyring-daemon --unlock --components=secrets >/dev/null \
    || { echo "with_keyring.sh: gnome-keyring-daemon did not start" >&2; exit 1; }
# The daemon is forked off before it owns its name on the bus.
for _ in $(seq 1 200); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q 'boolean true' \
        && exec "$@"
    sleep 0.05
done
echo "with_keyring.sh: the Secret Service did not appear on the bus" >&2
exit 1
INNER
    chmod +x "$work/session.sh"
    dbus-run-session -- "$work/session.sh" "$@"
    ;;
no-service)
    # A session bus that knows no services to start.
    mkdir -p "$work/services"
    cat >"$work/session.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=$work/run</listen>
  <servicedir>$work/services</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
    dbus-run-session --config-file="$work/session.conf" -- "$@"
    ;;
no-bus)
    unset DBUS_SESSION_BUS_ADDRESS
    "$@"
    ;;
*)
    echo "with_keyring.sh: unknown mode $mode" >&2
    exit 2
    ;;
esac
