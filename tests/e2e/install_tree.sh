#!/usr/bin/env bash
# Installs the build into a scratch DESTDIR as a package would (prefix /usr)
# and checks what a desktop needs from it.
set -euo pipefail
build=${1:?build folder}
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null

fail=0
expect() {
    if [ ! -e "$root/usr/$1" ]; then
        echo "missing: /usr/$1"
        fail=1
    fi
}
expect bin/quillmoor
expect share/applications/com.quillmoor.MessagingClient.desktop
expect share/metainfo/com.quillmoor.MessagingClient.metainfo.xml
for size in 16 32 48 64 128 256; do
    expect "share/icons/hicolor/${size}x${size}/apps/quillmoor.png"
done
shift
for extra in "$@"; do
    expect "$extra"
done

desktop-file-validate "$root/usr/share/applications/com.quillmoor.MessagingClient.desktop" || fail=1
appstreamcli validate --no-net "$root/usr/share/metainfo/com.quillmoor.MessagingClient.metainfo.xml" >/dev/null || fail=1
grep -q '^Exec=quillmoor$' "$root/usr/share/applications/com.quillmoor.MessagingClient.desktop" || fail=1

# The installed command line works against an empty folder.
if [ -x "$root/usr/bin/quillmoor-cli" ]; then
    empty=$(mktemp -d)
    if ! HOME="$root/home" XDG_CONFIG_HOME="$root/home/.config" \
        "$root/usr/bin/quillmoor-cli" --contacts-folder "$empty" groups list >"$root/groups.txt"; then
        echo "installed quillmoor-cli groups list failed"
        fail=1
    fi
    rm -rf "$empty"
fi
exit $fail
