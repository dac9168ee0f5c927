# bash completion for quillmoor-cli: commands, options, files, and the
# names of the groups and contacts of the address book the line names.

# The names quillmoor-cli lists for $1 (contacts or groups), one a line,
# read from the --contacts-folder given before the command, if any.
_quillmoor_cli_names()
{
    local i folder=()
    for ((i = 1; i < COMP_CWORD; i++)); do
        if [[ ${COMP_WORDS[i]} == --contacts-folder ]] && ((i + 1 < COMP_CWORD)); then
            folder=(--contacts-folder "${COMP_WORDS[i + 1]}")
        fi
    done
    "${COMP_WORDS[0]}" "${folder[@]}" --quiet "$1" list 2>/dev/null | tail -n +2 | cut -f 1
}

# COMPREPLY from the lines of names that begin with the current word.
_quillmoor_cli_reply_names()
{
    local cur=${COMP_WORDS[COMP_CWORD]} name
    COMPREPLY=()
    while IFS= read -r name; do
        [[ $name == "$cur"* ]] && COMPREPLY+=("$(printf '%q' "$name")")
    done < <(_quillmoor_cli_names "$1")
}

_quillmoor_cli()
{
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
    local i command="" at=0
    for ((i = 1; i < COMP_CWORD; i++)); do
        case ${COMP_WORDS[i]} in
        --contacts-folder | --site) ((i++)) ;;
        -*) ;;
        *)
            command=${COMP_WORDS[i]}
            at=$i
            break
            ;;
        esac
    done

    if [[ -z $command ]]; then
        case $prev in
        --contacts-folder)
            compopt -o filenames 2>/dev/null
            mapfile -t COMPREPLY < <(compgen -d -- "$cur")
            return
            ;;
        --site) return ;;
        esac
        if [[ $cur == -* ]]; then
            mapfile -t COMPREPLY < <(compgen -W "--contacts-folder --site --quiet --verbose --help --version" -- "$cur")
        else
            mapfile -t COMPREPLY < <(compgen -W "contacts groups check balance status history send-sms send-mms send-wap send-fax" -- "$cur")
        fi
        return
    fi

    local verb=""
    case $command in
    contacts | groups)
        if ((COMP_CWORD == at + 1)); then
            local verbs="list delete"
            [[ $command == contacts ]] && verbs="list add edit delete import"
            mapfile -t COMPREPLY < <(compgen -W "$verbs" -- "$cur")
            return
        fi
        verb=${COMP_WORDS[at + 1]}
        ;;
    esac

    case $prev in
    --group)
        _quillmoor_cli_reply_names groups
        return
        ;;
    --contact)
        _quillmoor_cli_reply_names contacts
        return
        ;;
    --sms | --media)
        mapfile -t COMPREPLY < <(compgen -W "Y N" -- "$cur")
        return
        ;;
    --encoding)
        mapfile -t COMPREPLY < <(compgen -W "auto utf-8 utf-16 windows-1252 iso-8859-15" -- "$cur")
        return
        ;;
    --to | --at | --sender-id | --phone | --fax | --email | --extra | --description | --message | --since | \
        --separator | --sheet | --name-column | --surname-column | --client-id-column | --phone-column | --country-code)
        return
        ;;
    esac

    local options="" files=0 names=""
    case "$command $verb" in
    "contacts list") options="--group --json" ;;
    "contacts add") options="--phone --fax --email --sms --media --extra --group" ;;
    "contacts edit")
        options="--phone --fax --email --sms --media --extra"
        ((COMP_CWORD == at + 2)) && names=contacts
        ;;
    "contacts delete") ((COMP_CWORD == at + 2)) && names=contacts ;;
    "contacts import")
        options="--group --separator --sheet --encoding --overwrite --skip --name-column --surname-column
            --client-id-column --phone-column --extra --sms --media --country-code --no-translate --preview --undo"
        files=1
        ;;
    "groups list") options="--json" ;;
    "groups delete") ((COMP_CWORD == at + 2)) && names=groups ;;
    "check "*) options="--repair --json" ;;
    "status "*) options="--all --since --json" ;;
    "history "*) options="--json" ;;
    "send-sms "*) options="--unicode --flash --plain --at --sender-id --to --group --contact" ;;
    "send-mms "*)
        options="--description --at --sender-id --to --group --contact"
        files=1
        ;;
    "send-wap "*)
        options="--message --at --to --group --contact"
        files=1
        ;;
    "send-fax "*)
        options="--at --sender-id --to --group --contact"
        files=1
        ;;
    esac
    if [[ -n $names && $cur != -* ]]; then
        _quillmoor_cli_reply_names "$names"
        return
    fi
    if [[ $cur == -* || $files -eq 0 ]]; then
        # shellcheck disable=SC2086 # the options are words
        mapfile -t COMPREPLY < <(compgen -W "$options --help" -- "$cur")
        return
    fi
    compopt -o filenames 2>/dev/null
    mapfile -t COMPREPLY < <(compgen -f -- "$cur")
}

complete -F _quillmoor_cli quillmoor-cli
