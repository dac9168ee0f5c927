#!/usr/bin/env bash
# Started against a site that refuses connections, the client shows the
# notification box, ends when OK is pressed, and leaves no process behind.
set -u
here=$(cd "$(dirname "$0")" && pwd)
client=${1:?client binary}
# "option": the site comes from --site instead of QUILLMOOR_SITE.
how=${2:-environment}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A copy of its own, so that its data lands in the scratch folder, with the
# history of an earlier run so that only the locator's message comes up.
mkdir -p "$work/bin"
cp "$client" "$work/bin/quillmoor"
client="$work/bin/quillmoor"
printf '<Status/>' >"$work/bin/Status.xml"

cat >"$work/session.sh" <<INNER
#!/usr/bin/env bash
export HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
unset QT_QPA_PLATFORM QUILLMOOR_SITE http_proxy https_proxy HTTP_PROXY HTTPS_PROXY all_proxy ALL_PROXY
if [ "$how" = option ]; then
    "$client" --site 127.0.0.1:1 & pid=\$!
else
    QUILLMOOR_SITE=127.0.0.1:1 "$client" & pid=\$!
fi
echo \$pid >"$work/client.pid"
win=""
for _ in \$(seq 1 300); do
    win=\$(xdotool search --name 'Quillmoor\(TM\) : Notification' 2>/dev/null | head -n 1)
    [ -n "\$win" ] && break
    sleep 0.1
done
if [ -z "\$win" ]; then echo "no notification box appeared"; kill \$pid; exit 1; fi
xdotool windowfocus --sync "\$win" 2>/dev/null || true
xdotool key --window "\$win" Return
for _ in \$(seq 1 100); do kill -0 \$pid 2>/dev/null || break; sleep 0.1; done
if kill -0 \$pid 2>/dev/null; then echo "client still running after OK"; kill -9 \$pid; exit 1; fi
wait \$pid
echo "client ended with status \$?"
INNER
chmod +x "$work/session.sh"
"$here/../../scripts/with-xvfb" -s 1024x768x24 "$work/session.sh"
status=$?
pid=$(cat "$work/client.pid" 2>/dev/null)
if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
    echo "a client process was left behind"
    kill -9 "$pid"
    exit 1
fi
exit $status
