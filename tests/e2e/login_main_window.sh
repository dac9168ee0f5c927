#!/usr/bin/env bash
# What `make run` does, driven from outside: the simulator starts, the login
# window appears, the demo account logs in, the news is closed and the main
# window stays up until Exit. QM_SCREENSHOT names a file for a picture of the
# main window.
set -u
here=$(cd "$(dirname "$0")" && pwd)
bin=${1:?bin folder}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A copy of the client of its own, so that its data lands in the scratch folder.
mkdir -p "$work/bin"
cp "$bin/quillmoor" "$work/bin/quillmoor"

cat >"$work/session.sh" <<INNER
#!/usr/bin/env bash
set -u
export HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
unset QT_QPA_PLATFORM http_proxy https_proxy HTTP_PROXY HTTPS_PROXY all_proxy ALL_PROXY
command -v openbox >/dev/null && { openbox >/dev/null 2>&1 & }
"$bin/quillmoor-gatewayd" --port 0 --password demo >"$work/gatewayd.log" 2>&1 & gw=\$!
for _ in \$(seq 1 600); do grep -q 'listening on' "$work/gatewayd.log" && break; sleep 0.05; done
port=\$(sed -n 's/.*listening on 127.0.0.1:\([0-9]*\).*/\1/p' "$work/gatewayd.log")
QUILLMOOR_SITE=127.0.0.1:\$port "$work/bin/quillmoor" & client=\$!
finish() { kill \$client \$gw 2>/dev/null; exit "\$1"; }
# A plain loop: --sync trips over windows that vanish while it searches.
find_window() {
    for _ in \$(seq 1 300); do
        w=\$(xdotool search --name "\$1" 2>/dev/null | head -n 1)
        [ -n "\$w" ] && { echo "\$w"; return; }
        sleep 0.1
    done
}

# A first run warns that there is no history yet; OK goes on.
login=""
for _ in \$(seq 1 300); do
    login=\$(xdotool search --name 'Quillmoor\(TM\) : Login' 2>/dev/null | head -n 1)
    [ -n "\$login" ] && break
    note=\$(xdotool search --name 'Quillmoor\(TM\) : Notification' 2>/dev/null | head -n 1)
    if [ -n "\$note" ]; then
        xdotool windowactivate --sync "\$note" 2>/dev/null || xdotool windowfocus --sync "\$note"
        xdotool key Return
    fi
    sleep 0.1
done
[ -n "\$login" ] || { echo "no login window"; finish 1; }
xdotool windowactivate --sync "\$login" 2>/dev/null || xdotool windowfocus --sync "\$login"
xdotool type --delay 10 demo; xdotool key Tab; xdotool type --delay 10 demo; xdotool key Return

news=\$(find_window 'Quillmoor\(TM\) : News')
[ -n "\$news" ] || { echo "no news after login"; finish 1; }
xdotool windowactivate --sync "\$news" 2>/dev/null || xdotool windowfocus --sync "\$news"
xdotool key Return
main=\$(find_window 'Quillmoor\(TM\) : Messaging Client v2.24')
[ -n "\$main" ] || { echo "no main window"; finish 1; }
for _ in \$(seq 1 50); do xdotool search --name 'Quillmoor\(TM\) : News' >/dev/null || break; sleep 0.1; done
sleep 0.5
[ -n "\${QM_SCREENSHOT:-}" ] && import -window root "\$QM_SCREENSHOT"
kill -0 \$client 2>/dev/null || { echo "client ended early"; finish 1; }
xdotool windowactivate --sync "\$main" 2>/dev/null || xdotool windowfocus --sync "\$main"
xdotool key alt+e
for _ in \$(seq 1 100); do kill -0 \$client 2>/dev/null || break; sleep 0.1; done
kill -0 \$client 2>/dev/null && { echo "client still running after Exit"; finish 1; }
wait \$client; status=\$?
kill \$gw 2>/dev/null; wait \$gw
echo "client ended with status \$status"
exit \$status
INNER
chmod +x "$work/session.sh"
"$here/../../scripts/with-xvfb" -s 1280x800x24 "$work/session.sh"
