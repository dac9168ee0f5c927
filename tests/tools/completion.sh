#!/usr/bin/env bash
# completion.sh BIN-FOLDER COMPLETION-FOLDER
# The bash and the zsh completion of quillmoor-cli offer the commands, the
# options and the names of the groups and contacts of the address book the
# line names, and looking the names up makes nothing.
set -u
bin=${1:?bin folder}
completions=${2:?completion folder}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export PATH="$bin:$PATH" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
book="$work/book"
quillmoor-cli --contacts-folder "$book" contacts add Ann --phone +61400000001 --group "Sales Team" >/dev/null 2>&1 \
    || { echo "could not make the address book"; exit 1; }

bash_complete() {
    bash -c '
        source "$1"
        line=$2
        read -r -a COMP_WORDS <<<"$line"
        [[ $line == *" " ]] && COMP_WORDS+=("")
        COMP_CWORD=$((${#COMP_WORDS[@]} - 1)) COMP_LINE=$line COMP_POINT=${#line}
        _quillmoor_cli
        printf "%s\n" "${COMPREPLY[@]}"' bash "$completions/quillmoor-cli.bash" "$1"
}
zsh_complete() {
    timeout 30 "$here/zsh_complete.zsh" "$completions" "$1"
}

fail=0
# LINE, then the words it must offer (a name with its spaces escaped).
check() {
    local line=$1 shell offered word
    shift
    for shell in bash zsh; do
        offered=$("${shell}_complete" "$line")
        for word in "$@"; do
            if ! grep -qxF -- "$word" <<<"$offered"; then
                echo "$shell: \"$line\" does not offer \"$word\"; it offers:"
                sed 's/^/    /' <<<"$offered"
                fail=1
            fi
        done
    done
}
check "quillmoor-cli gr" groups
check "quillmoor-cli " contacts groups check balance status history send-sms send-mms send-wap send-fax
check "quillmoor-cli --ver" --verbose --version
check "quillmoor-cli contacts " list add edit delete import
check "quillmoor-cli contacts list --" --group --json
check "quillmoor-cli send-sms --fl" --flash
check "quillmoor-cli --contacts-folder $book contacts list --group " 'My\ Personal\ Contacts' 'Sales\ Team'
check "quillmoor-cli --contacts-folder $book groups delete S" 'Sales\ Team'
check "quillmoor-cli --contacts-folder $book send-sms --contact " Ann
check "quillmoor-cli --contacts-folder $book contacts edit A" Ann
# Names from a folder that is not there: none, and nothing is made.
bash_complete "quillmoor-cli --contacts-folder $work/none/book send-sms --group " >/dev/null
zsh_complete "quillmoor-cli --contacts-folder $work/none/book send-sms --group " >/dev/null
if [ -e "$work/none" ]; then
    echo "completing names made $work/none"
    fail=1
fi
exit $fail
