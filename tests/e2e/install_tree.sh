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

# Manual pages and changelogs are compressed as Debian wants, and every page
# renders without a warning (the way lintian reads them).
while IFS= read -r -d '' gz; do
    gzip -t "$gz" || fail=1
done < <(find "$root/usr" -name '*.gz' -print0)
if [ -n "$(find "$root/usr/share/man" -type f ! -name '*.gz')" ]; then
    echo "uncompressed manual pages:" $(find "$root/usr/share/man" -type f ! -name '*.gz')
    fail=1
fi
for page in "$root"/usr/share/man/man1/*.1.gz; do
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
    if [ -n "$warnings" ]; then
        echo "${page#"$root"}: $warnings"
        fail=1
    fi
done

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
