# bash completion for cmdlens                              -*- shell-script -*-
# Installed as share/bash-completion/completions/cmdlens; works on its own
# too (source it), without the bash-completion package's helpers.

_cmdlens() {
    local cur=${COMP_WORDS[COMP_CWORD]} prev=
    ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
    # "--theme=no" arrives as "--theme" "=" "no" (= is a word break).
    local eq=
    if [[ $cur == = ]]; then
        cur= eq=1
    elif [[ $prev == = ]] && ((COMP_CWORD > 1)); then
        prev=${COMP_WORDS[COMP_CWORD - 2]} eq=1
    fi

    case $prev in
        -f | --file | --aliases)
            compopt -o filenames 2>/dev/null
            mapfile -t COMPREPLY < <(compgen -f -- "$cur")
            return ;;
        --since | --until)
            mapfile -t COMPREPLY < <(compgen -W "today yesterday 12h 7d 2w 3m 1y" -- "$cur")
            return ;;
        --csv)
            # Its table is given only as --csv=TABLE: after "--csv " comes
            # a file, as after any option without a value.
            if [[ $eq ]]; then
                mapfile -t COMPREPLY < <(compgen -W "table hours weekdays days failures durations sessions dirs hosts aliases" -- "$cur")
                return
            fi ;;
        --screenshot | --logging)
            compopt -o filenames 2>/dev/null
            local ext=png
            [[ $prev == --logging ]] && ext=csv
            mapfile -t COMPREPLY < <(compgen -d -- "$cur"; compgen -f -X "!*.$ext" -- "$cur")
            return ;;
        --theme)
            # The program lists its own themes: a header line, then one
            # indented name per line.
            local themes
            themes=$("$1" --theme 2>/dev/null | awk 'NR > 1 { print $1 }')
            mapfile -t COMPREPLY < <(compgen -W "$themes" -- "$cur")
            return ;;
        --render-mode)
            mapfile -t COMPREPLY < <(compgen -W "immediate dirty retained" -- "$cur")
            return ;;
        --logic)
            mapfile -t COMPREPLY < <(compgen -W "mock selftest run" -- "$cur")
            return ;;
        --shell)
            mapfile -t COMPREPLY < <(compgen -W "bash zsh fish powershell nu" -- "$cur")
            return ;;
        --label | --dir)
            compopt -o filenames 2>/dev/null
            mapfile -t COMPREPLY < <(compgen -f -- "$cur")
            return ;;
        --atuin)
            # Its database is given only as --atuin=PATH.
            if [[ $eq ]]; then
                compopt -o filenames 2>/dev/null
                mapfile -t COMPREPLY < <(compgen -f -- "$cur")
                return
            fi ;;
        --host)
            return ;;
        --scale)
            mapfile -t COMPREPLY < <(compgen -W "1 1.25 1.5 2" -- "$cur")
            return ;;
        --keys)
            mapfile -t COMPREPLY < <(compgen -W "default smart full" -- "$cur")
            return ;;
        --compare)
            mapfile -t COMPREPLY < <(compgen -W "$(date +%Y) $(date +%Y-%m) 30d 7d today yesterday" -- "$cur")
            return ;;
        --session-gap)
            mapfile -t COMPREPLY < <(compgen -W "15m 30m 1h 2h" -- "$cur")
            return ;;
        -n | --top | --ignore | --geometry | --interval)
            return ;;
        --color)
            mapfile -t COMPREPLY < <(compgen -W "auto always never" -- "$cur")
            return ;;
        --html | --card)
            compopt -o filenames 2>/dev/null
            mapfile -t COMPREPLY < <(compgen -f -- "$cur")
            return ;;
    esac

    # Not an option: a history file (they may be given without -f).
    if [[ $cur != -* ]]; then
        compopt -o filenames 2>/dev/null
        mapfile -t COMPREPLY < <(compgen -f -- "$cur")
        return
    fi

    local report="-f --file -n --top --by-hour --by-weekday --calendar --unicode --first-last
        --share --ignore --since --until --json --csv --csv-safe --shell --selftest
        --atuin --label --dedupe --failures --durations --by-dir --dir --by-host --host
        --doctor --sessions --session-gap --keys --segments
        --compare --suggest-aliases --aliases
        --year --ascii --color --html --card"
    local opts="--help -h --version --theme --geometry --fullscreen --no-state --scale --screenshot
        --verbose --quiet --render-mode --prerender --logging --interval
        $report --logic"
    # After "--logic run" only the console driver's options apply.
    local i
    for ((i = 1; i < COMP_CWORD - 1; i++)); do
        if [[ ${COMP_WORDS[i]} == --logic && ${COMP_WORDS[i + 1]} == run ]]; then
            opts="$report --help -h --version --verbose --quiet --logging --interval"
            break
        fi
    done
    mapfile -t COMPREPLY < <(compgen -W "$opts" -- "$cur")
}
complete -F _cmdlens cmdlens
