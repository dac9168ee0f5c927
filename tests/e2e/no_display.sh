#!/usr/bin/env bash
# Without a display the program says so in one line and ends with status 1,
# for an unset DISPLAY and for one that nobody serves, in the desktop's
# language.
set -u
program=${1:?quillmoor}
fail=0
check() {
    local what=$1 expected=$2
    shift 2
    out=$(env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY "$@" "$program" 2>&1)
    status=$?
    lines=$(printf '%s\n' "$out" | grep -c .)
    if [ "$status" -ne 1 ] || [ "$lines" -ne 1 ] || ! printf '%s' "$out" | grep -qF "$expected"; then
        echo "$what: status $status, output:"
        printf '%s\n' "$out"
        fail=1
    fi
}
check "no DISPLAY" "no display to open" -u DISPLAY
check "a dead display" 'cannot open the display ":4711"' DISPLAY=:4711
check "no DISPLAY, in German" 'kein Bildschirm zum Öffnen' -u DISPLAY LANGUAGE=de
exit $fail
