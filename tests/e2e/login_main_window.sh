#!/usr/bin/env bash
# What `make run` does, driven from outside: the simulator starts, the login
# window appears, the demo account logs in, the news is closed and the main
# window stays up until Exit. QM_SCREENSHOT names a file for a picture of the
# main window. With "option" the site comes from --site, while
# QUILLMOOR_SITE names a dead one: reaching the login shows the option won.
# With "dark" the desktop is KDE Plasma with the Breeze Dark colours, and
# the main window must show none of the program's own light colours. With
# "german" the desktop speaks German (LANGUAGE=de): every window is found by
# its German title.
set -u
here=$(cd "$(dirname "$0")" && pwd)
bin=${1:?bin folder}
how=${2:-environment}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A copy of the client of its own, so that its data lands in the scratch folder.
mkdir -p "$work/bin"
cp "$bin/quillmoor" "$work/bin/quillmoor"
# Beside the copy, as beside the program in the build tree.
mkdir -p "$work/share/quillmoor"
ln -s "$(cd "$bin/.." && pwd)/share/quillmoor/translations" "$work/share/quillmoor/translations"
desktop=""
login_title='Quillmoor\(TM\) : Login'
news_title='Quillmoor\(TM\) : News'
note_title='Quillmoor\(TM\) : Notification'
if [ "$how" = german ]; then
    desktop="export LANGUAGE=de LANG=de_DE.UTF-8"
    login_title='Quillmoor\(TM\) : Anmeldung'
    news_title='Quillmoor\(TM\) : Neuigkeiten'
    note_title='Quillmoor\(TM\) : Mitteilung'
    QM_SCREENSHOT=${QM_SCREENSHOT:-$work/german.png}
fi
if [ "$how" = dark ]; then
    mkdir -p "$work/config"
    cp "$here/breeze-dark.kdeglobals" "$work/config/kdeglobals"
    desktop="export XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 KDE_FULL_SESSION=true"
    QM_SCREENSHOT=${QM_SCREENSHOT:-$work/dark.png}
fi

cat >"$work/session.sh" <<INNER
#!/usr/bin/env bash
set -u
export HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
unset QT_QPA_PLATFORM http_proxy https_proxy HTTP_PROXY HTTPS_PROXY all_proxy ALL_PROXY
$desktop
command -v openbox >/dev/null && { openbox >/dev/null 2>&1 & }
"$bin/quillmoor-gatewayd" --port 0 --password demo >"$work/gatewayd.log" 2>&1 & gw=\$!
for _ in \$(seq 1 600); do grep -q 'listening on' "$work/gatewayd.log" && break; sleep 0.05; done
port=\$(sed -n 's/.*listening on 127.0.0.1:\([0-9]*\).*/\1/p' "$work/gatewayd.log")
if [ "$how" = option ]; then
    QUILLMOOR_SITE=127.0.0.1:1 "$work/bin/quillmoor" --site 127.0.0.1:\$port & client=\$!
else
    QUILLMOOR_SITE=127.0.0.1:\$port "$work/bin/quillmoor" & client=\$!
fi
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
    login=\$(xdotool search --name "$login_title" 2>/dev/null | head -n 1)
    [ -n "\$login" ] && break
    note=\$(xdotool search --name "$note_title" 2>/dev/null | head -n 1)
    if [ -n "\$note" ]; then
        xdotool windowactivate --sync "\$note" 2>/dev/null || xdotool windowfocus --sync "\$note"
        xdotool key Return
    fi
    sleep 0.1
done
[ -n "\$login" ] || { echo "no login window"; finish 1; }
xdotool windowactivate --sync "\$login" 2>/dev/null || xdotool windowfocus --sync "\$login"
xdotool type --delay 10 demo; xdotool key Tab; xdotool type --delay 10 demo; xdotool key Return

news=\$(find_window "$news_title")
[ -n "\$news" ] || { echo "no news after login"; finish 1; }
xdotool windowactivate --sync "\$news" 2>/dev/null || xdotool windowfocus --sync "\$news"
xdotool key Return
main=\$(find_window 'Quillmoor\(TM\) : Messaging Client v2.24')
[ -n "\$main" ] || { echo "no main window"; finish 1; }
for _ in \$(seq 1 50); do xdotool search --name "$news_title" >/dev/null || break; sleep 0.1; done
sleep 0.5
[ -n "${QM_SCREENSHOT:-}" ] && import -window root "${QM_SCREENSHOT:-}"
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
"$here/../../scripts/with-xvfb" -s 1280x800x24 "$work/session.sh" || exit 1
if [ "$how" = dark ]; then
    # The dialog colour, the list colour and the button faces' blue: a few
    # pixels of them may be in the logo, none in a window or control.
    for colour in '214,239,255' '240,249,255' '130,205,255'; do
        count=$(convert "$QM_SCREENSHOT" -format %c histogram:info:- | grep -F "($colour)" | awk '{s+=$1} END {print s+0}')
        if [ "$count" -gt 50 ]; then
            echo "the dark desktop's main window shows $count pixels of the program's colour $colour"
            exit 1
        fi
    done
fi
