#!/usr/bin/env zsh
# zsh_complete.zsh FPATH-DIR LINE
# Prints, one a line, the matches zsh's own completion system offers at the
# end of LINE in an interactive zsh on a pseudo-terminal, with the
# completion functions of FPATH-DIR.
zmodload zsh/zpty || exit 2
fdir=$1 line=$2
hits=$(mktemp)
zpty z zsh -f -i
zpty -w z "PROMPT=''; fpath=($fdir \$fpath); autoload -U compinit; compinit -u -D; echo READY"
zpty -r z out '*READY*'
zpty -r z out '*READY*'
zpty -w z "zstyle ':completion:*' insert-tab false; zstyle ':completion:*' list-grouped false"
zpty -w z 'bindkey "^I" complete-word'
# Every match added is written down; matching and descriptions stay zsh's.
zpty -w z 'compadd() { if [[ ${@[1,(i)(-|--)]} == *-(O|A|D)\ * ]]; then builtin compadd "$@"; return; fi;
  local -a __m; builtin compadd -A __m "$@"; print -rl -- ${__m} >>'$hits'; builtin compadd "$@" }'
zpty -w z 'comppostfuncs=( exit )'
zpty -w -n z "$line"$'\t'
for i in {1..200}; do zpty -t z || break; zpty -r -t z x 2>/dev/null; sleep 0.05; done
zpty -d z
grep -v '^$' $hits | sort -u
rm -f $hits
