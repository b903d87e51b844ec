#!/bin/bash
# complete.sh DATA_DIRS DIR LINE
# Prints, one a line, what Tab offers for the last word of LINE (typed in DIR), with the
# completion that bash-completion finds for vintrel-batch under DATA_DIRS, as an
# interactive shell would load it.
export XDG_DATA_DIRS=$1
cd "$2" || exit 1
line=$3
source /usr/share/bash-completion/bash_completion || exit 1
__load_completion vintrel-batch || { echo "bash-completion finds nothing for vintrel-batch" >&2; exit 1; }
spec=$(complete -p vintrel-batch) || exit 1
function=${spec#*-F }
function=${function%% *}
read -r -a COMP_WORDS <<<"$line"
[[ $line == *' ' ]] && COMP_WORDS+=("")
COMP_LINE=$line
COMP_POINT=${#line}
COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
"$function" vintrel-batch "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
printf '%s\n' "${COMPREPLY[@]}"
