# bash completion for vintrel-batch                               -*- shell-script -*-
#
# The commands, their options and what each option takes are read from the program's own
# --help at completion time, so a command or option added to vintrel-batch completes without
# an edit here. Values: an option's listed choices ({a,b} or a|b) or its small number range,
# CUPS queues for a QUEUE, directories for a DIR, files for a FILE, *.EXT for NAME.EXT.

# Reads CLI11's help on stdin. "commands": the subcommand names; "options": one line per
# option name, "NAME<tab>TYPE<tab>CHECK"; "arguments": the placeholders of the usage line
# before its first option (FILE.prj, DIR, ...).
_vintrel_batch_parse()
{
    awk -v mode="$1" '
        /^usage: / {
            if (mode == "arguments")
                for (i = 4; i <= NF && $i !~ /^[-[(]/; i++) print $i
            next
        }
        /^Subcommands:/ { sub_on = 1; next }
        /^[^ ]/ { sub_on = 0 }
        mode == "commands" && sub_on && /^  [a-z]/ { print $1; next }
        mode == "options" {
            match($0, /^ */)
            if (RLENGTH > 8 || substr($0, RLENGTH + 1, 1) != "-") next
            col = substr($0, RLENGTH + 1)
            if ((at = index(col, "  ")) > 0) col = substr(col, 1, at - 1)
            sub(/ (REQUIRED|Needs:|Excludes:).*/, "", col)
            names = col; type = ""; check = ""
            if ((at = index(col, " ")) > 0) { names = substr(col, 1, at - 1); type = substr(col, at + 1) }
            if ((at = index(type, ":")) > 0) { check = substr(type, at + 1); type = substr(type, 1, at - 1) }
            n = split(names, name, ",")
            for (i = 1; i <= n; i++) printf "%s\t%s\t%s\n", name[i], type, check
        }
    '
}

# The words an option's value may be, from its TYPE and CHECK; empty when it is free text.
_vintrel_batch_values()
{
    local type=$1 check=$2
    if [[ $check =~ ^\{(.*)\}$ ]]; then
        local IFS=,
        printf '%s\n' ${BASH_REMATCH[1]}
    elif [[ $check =~ INT\ in\ \[(-?[0-9]+)\ -\ (-?[0-9]+)\] ]] &&
        ((BASH_REMATCH[2] - BASH_REMATCH[1] <= 100)); then
        seq "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}"
    elif [[ $type == *'|'* ]]; then
        local IFS='|'
        printf '%s\n' $type
    fi
}

# Completes a file name for a placeholder: DIR, NAME.EXT or any file.
_vintrel_batch_file()
{
    case $1 in
        DIR) _filedir -d ;;
        *.*) _filedir "${1##*.}" ;;
        *) _filedir ;;
    esac
}

_vintrel_batch()
{
    local cur prev words cword split
    _init_completion -s || return

    local program=$1 help
    help=$("$program" --help 2>/dev/null) || return
    local options
    options=$(_vintrel_batch_parse options <<<"$help")

    # The command is the first word that is neither an option nor an option's value; after
    # it, count the arguments given so far.
    local i command="" arguments=0 word spec
    for ((i = 1; i < cword; i++)); do
        word=${words[i]}
        if [[ $word == -* && $word != *=* ]]; then
            spec=$(awk -F '\t' -v o="$word" '$1 == o { print $2; exit }' <<<"$options")
            [[ -n $spec ]] && ((i++))
        elif [[ $word != -* ]]; then
            if [[ -z $command ]]; then
                command=$word
                help=$("$program" "$command" --help 2>/dev/null) || return
                options=$(_vintrel_batch_parse options <<<"$help")
            else
                ((arguments++))
            fi
        fi
    done

    # The value of an option that takes one.
    local type check
    if [[ $prev == -* ]] && IFS=$'\t' read -r _ type check < <(awk -F '\t' -v o="$prev" \
        '$1 == o && $2 != "" { print; exit }' <<<"$options"); then
        if [[ $prev == --type && -z $check ]]; then
            # Label types are numbered alike for every command; print's help gives the range.
            check=$("$program" print --help 2>/dev/null | _vintrel_batch_parse options |
                awk -F '\t' '$1 == "--type" { print $3; exit }')
        fi
        local values
        values=$(_vintrel_batch_values "$type" "$check")
        if [[ -n $values ]]; then
            COMPREPLY=($(compgen -W "$values" -- "$cur"))
        elif [[ $type == QUEUE ]]; then
            COMPREPLY=($(compgen -W "$(lpstat -e 2>/dev/null)" -- "$cur"))
        elif [[ $type == FILE || $type == DIR || $type == *.* ]]; then
            _vintrel_batch_file "$type"
        fi
        return
    fi
    [[ $split == true ]] && return

    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$(cut -f1 <<<"$options")" -- "$cur"))
    elif [[ -z $command ]]; then
        COMPREPLY=($(compgen -W "$(_vintrel_batch_parse commands <<<"$help")" -- "$cur"))
    else
        local placeholders
        mapfile -t placeholders < <(_vintrel_batch_parse arguments <<<"$help")
        ((arguments < ${#placeholders[@]})) && _vintrel_batch_file "${placeholders[arguments]}"
    fi
} &&
    complete -F _vintrel_batch vintrel-batch

# ex: filetype=sh
