#!/usr/bin/env bash
# Installs cmdlens as a user would and checks what lands on disk:
#   tests/install/check-install.sh [BUILD_DIR]     (default build/linux)
# - `cmake --install` into a DESTDIR puts every file in place, and the
#   installed program runs the example;
# - the man page renders with no groff warning;
# - every option the program's two --help texts list, and every environment
#   variable the code reads, is in the man page; every option is in each
#   completion file, and the completions load in bash, zsh and fish;
# - the desktop entry validates;
# - the .deb lists the files, lintian finds no error in it, and (as root)
#   it installs, runs as /usr/bin/cmdlens and removes cleanly.
# A new option or variable left out of the docs fails here.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$(pwd)
build=$(cd "${1:-build/linux}" && pwd)
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
ok() { echo "ok: $*"; }

work=$(mktemp -d)
deb_installed=0
cleanup() {
    if [ "$deb_installed" = 1 ]; then dpkg -r cmdlens >/dev/null 2>&1 || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

# ---- cmake --install into a staging directory -----------------------------
stage=$work/stage
prefix=/usr/local
DESTDIR=$stage cmake --install "$build" --prefix "$prefix" >"$work/install.log"
p=$stage$prefix
files=(bin/cmdlens share/man/man1/cmdlens.1
       share/bash-completion/completions/cmdlens share/zsh/site-functions/_cmdlens
       share/fish/vendor_completions.d/cmdlens.fish share/applications/cmdlens.desktop
       share/doc/cmdlens/README.md share/doc/cmdlens/LICENSE)
for s in 16 32 48 64 128 256; do files+=("share/icons/hicolor/${s}x${s}/apps/cmdlens.png"); done
for f in "${files[@]}"; do [ -f "$p/$f" ] || fail "cmake --install did not install $f"; done
# Nothing meant only for the package leaks into a plain install.
extra=$(cd "$p" && find . -type f | sed 's|^\./||' | sort | comm -23 - <(printf '%s\n' "${files[@]}" | sort))
[ -z "$extra" ] || fail "cmake --install installed more than expected: $extra"
[ -x "$p/bin/cmdlens" ] || fail "bin/cmdlens is not executable"
for s in 16 32 48 64 128 256; do
    head -c 24 "$p/share/icons/hicolor/${s}x${s}/apps/cmdlens.png" | od -An -tx1 | tr -d ' \n' |
        grep -q "^89504e470d0a1a0a0000000d49484452$(printf '%08x%08x' "$s" "$s")" ||
        fail "the ${s}x${s} icon is not a ${s}x${s} PNG"
done
bin=$p/bin/cmdlens
if out=$("$bin" --logic mock) && [ "$out" = "$("$build/cmdlens" --logic mock)" ] &&
   grep -q '^history: 7 commands in example' <<<"$out"; then
    ok "installed cmdlens runs the example"
else
    fail "installed cmdlens --logic mock gave: $out"
fi
[ "$("$bin" --version)" = "$("$build/cmdlens" --version)" ] || fail "installed --version differs"

# ---- the man page -----------------------------------------------------------
man=$p/share/man/man1/cmdlens.1
if warnings=$(groff -ww -z -man "$man" 2>&1) && [ -z "$warnings" ]; then
    ok "groff renders the man page without warnings"
else
    fail "groff warns on the man page: $warnings"
fi

# The page names the version the program reports.
th_version=$(sed -n 's/^\.TH CMDLENS 1 [^ ]* "\([^"]*\)".*/\1/p' "$man")
[ "$th_version" = "$("$bin" --version)" ] || fail "the man page says '$th_version', the program $("$bin" --version)"

# ---- options and environment in the docs ------------------------------------
# An option is a word starting with - or -- after a blank, "[" or "/".
options=$( { "$bin" --help; "$bin" --logic run --help; } |
    grep -oE '(^|[[:space:][/])--?[a-z][a-z0-9-]*' | sed 's/^[[:space:][/]*//' | sort -u)
[ "$(wc -l <<<"$options")" -ge 15 ] || fail "too few options read from --help: $options"
# The man source with escapes undone: \- is -, font changes vanish.
man_text=$(sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' "$man")
has_word() { grep -qE -- "(^|[^a-zA-Z0-9-])$1([^a-zA-Z0-9-]|$)" <<<"$2"; }
for o in $options; do
    has_word "$o" "$man_text" || fail "option $o is not in the man page"
    for f in "$p/share/bash-completion/completions/cmdlens" "$p/share/zsh/site-functions/_cmdlens"; do
        has_word "$o" "$(cat "$f")" || fail "option $o is not in $(basename "$f")"
    done
    case $o in
        --*) pat="-l ${o#--}" ;;
        *) pat="-s ${o#-}" ;;
    esac
    has_word "$pat" "$(cat "$p/share/fish/vendor_completions.d/cmdlens.fish")" ||
        fail "option $o is not in cmdlens.fish"
done
ok "$(wc -l <<<"$options") options checked in the man page and three completion files"
env_section=$(sed -n '/^\.SH ENVIRONMENT/,/^\.SH /p' "$man")
for v in $(grep -rhoE 'getenv(_utf8)?\("[A-Z_][A-Z0-9_]*"' app toolkit os xlib/native | grep -oE '"[^"]+"' |
           tr -d '"' | sort -u); do
    has_word "$v" "$env_section" || fail "environment variable $v is not in the man page's ENVIRONMENT"
done
ok "environment variables checked"

# ---- the completions load ----------------------------------------------------
export PATH="$p/bin:$PATH"
comp=$p/share/bash-completion/completions/cmdlens
touch "$work/hours"  # a history file a completion may offer
if bash -c "source '$comp' && complete -p cmdlens" | grep -q '_cmdlens cmdlens$' &&
   [ "$(bash -c "source '$comp'; COMP_WORDS=(cmdlens --theme no); COMP_CWORD=2
        _cmdlens cmdlens no --theme; echo \"\${COMPREPLY[*]}\"")" = nord ] &&
   [ "$(bash -c "source '$comp'; COMP_WORDS=(cmdlens --by-hou); COMP_CWORD=1
        _cmdlens cmdlens --by-hou cmdlens; echo \"\${COMPREPLY[*]}\"")" = --by-hour ] &&
   # --csv takes its table only after '=': "--csv w" completes a file.
   [ "$(cd "$work" && bash -c "source '$comp'; COMP_WORDS=(cmdlens --csv = w); COMP_CWORD=3
        _cmdlens cmdlens w =; echo \"\${COMPREPLY[*]}\"")" = weekdays ] &&
   [ "$(cd "$work" && bash -c "source '$comp'; COMP_WORDS=(cmdlens --csv h); COMP_CWORD=2
        _cmdlens cmdlens h --csv; echo \"\${COMPREPLY[*]}\"")" = hours ] &&
   [ -z "$(cd "$work" && bash -c "source '$comp'; COMP_WORDS=(cmdlens --csv w); COMP_CWORD=2
        _cmdlens cmdlens w --csv; echo \"\${COMPREPLY[*]}\"")" ]; then
    ok "bash completion loads and completes options and themes"
else
    fail "bash completion does not load or complete"
fi
# zsh completes only in its line editor: drive an interactive zsh on a
# pseudo-terminal (zsh/zpty), press Tab, and read the screen back.
cat >"$work/complete.zsh" <<ZSH
zmodload zsh/zpty
zpty z zsh -f -i
zpty -w z "PS1='>'; fpath=('$p/share/zsh/site-functions' \\\$fpath); autoload -Uz compinit; compinit -u -d '$work/zcompdump'"
zpty -w -n z \$'cmdlens --rend\t\t'
sleep 1
zpty -w -n z \$'\x15cmdlens --theme=dr\t'
# Read until the last completion shows (the caller's timeout ends a miss).
zpty -r z out '*cmdlens --theme=dracula*'
zpty -d z
print -r -- "\$out"
ZSH
zsh_screen=$(timeout 30 zsh -f "$work/complete.zsh" 2>&1 | tr -d '\r' | sed 's/\x1b\[[0-9;?]*[a-zA-Z]//g' || true)
if zsh -n "$p/share/zsh/site-functions/_cmdlens" &&
   grep -q 'cmdlens --render-mode=' <<<"$zsh_screen" && grep -q 'immediate *retained' <<<"$zsh_screen" &&
   grep -q 'cmdlens --theme=dracula' <<<"$zsh_screen"; then
    ok "zsh completion completes options, their values and themes"
else
    fail "zsh completion does not complete: $zsh_screen"
fi
fish_comp=$p/share/fish/vendor_completions.d/cmdlens.fish
if fish -c "source '$fish_comp'; complete -C 'cmdlens --th'" | grep -q '^--theme' &&
   fish -c "source '$fish_comp'; complete -C 'cmdlens --theme '" | grep -q '^nord' &&
   fish -c "source '$fish_comp'; complete -C 'cmdlens --render-mode '" | grep -q '^dirty' &&
   [ "$(fish -c "source '$fish_comp'; complete -C 'cmdlens --csv=hou'")" = --csv=hours ] &&
   ! (cd "$work" && fish -c "source '$fish_comp'; complete -C 'cmdlens --csv '") | grep -qx weekdays; then
    ok "fish completion loads and completes options and themes"
else
    fail "fish completion does not complete"
fi

# The completed forms run as the completion offers them.
printf '#1700000000\nls\n' >"$work/hist"
if TZ=UTC "$bin" --csv=hours "$work/hist" | tr -d '\r' | grep -qx '22,1' &&
   [ "$(cd "$work" && "$bin" --csv hours | head -n 1 | tr -d '\r')" = key,count,share,first,last,first_date,last_date ]; then
    ok "--csv=hours FILE gives the hours; --csv hours reads a file named hours"
else
    fail "the completed --csv forms do not run as offered"
fi

# Every value the bash and fish completions offer, in every form they offer
# it ("--opt VALUE", "--opt=VALUE"), makes a command line that runs: the
# report of the history, status 0.
bash_offers() {  # the words before the one completed
    (cd "$work" && bash -c "source '$comp'; COMP_WORDS=($* ''); COMP_CWORD=$#
        _cmdlens cmdlens '' '${!#}'; printf '%s\n' \"\${COMPREPLY[@]}\"")
}
runs=0
run_completed() {  # the completed arguments
    local out
    # A folder is offered to go into, not to read.
    [ -d "$work/${!#}" ] && return
    if ! out=$(cd "$work" && TZ=UTC "$bin" "$@" "$work/hist" 2>/dev/null) || [ -z "$out" ]; then
        fail "the completed command line 'cmdlens $*' does not run"
    fi
    runs=$((runs + 1))
}
for opt in --since --until --shell --csv --theme --render-mode --scale; do
    while read -r v; do [ -n "$v" ] && run_completed "$opt" "$v"; done < <(bash_offers cmdlens "$opt")
    while read -r v; do [ -n "$v" ] && run_completed "$opt=$v"; done < <(bash_offers cmdlens "$opt" =)
    while IFS=$'\t' read -r v _; do
        [ -n "$v" ] && run_completed "$opt" "$v"
    done < <(cd "$work" && fish -c "source '$fish_comp'; complete -C 'cmdlens $opt '")
    while IFS=$'\t' read -r v _; do
        case $v in --*=*) run_completed "$v" ;; esac
    done < <(cd "$work" && fish -c "source '$fish_comp'; complete -C 'cmdlens $opt='")
done
[ "$runs" -gt 40 ] || fail "only $runs completed command lines were run"
ok "$runs completed command lines (bash and fish, both forms of each value) run"

# ---- the desktop entry --------------------------------------------------------
if msg=$(desktop-file-validate "$p/share/applications/cmdlens.desktop" 2>&1) && [ -z "$msg" ]; then
    ok "desktop entry validates"
else
    fail "desktop-file-validate: $msg"
fi

# ---- the Debian package -------------------------------------------------------
rm -f "$build"/cmdlens_*.deb
cmake --build "$build" --target package >"$work/package.log" 2>&1 || { cat "$work/package.log"; fail "package target"; }
deb=$(ls "$build"/cmdlens_*.deb 2>/dev/null | head -n 1)
if [ -n "$deb" ]; then
    listing=$(dpkg-deb -c "$deb" | awk '{ print $NF }' | sed 's|^\./||')
    deb_files=(usr/bin/cmdlens usr/share/man/man1/cmdlens.1.gz
               usr/share/bash-completion/completions/cmdlens usr/share/zsh/site-functions/_cmdlens
               usr/share/fish/vendor_completions.d/cmdlens.fish usr/share/applications/cmdlens.desktop
               usr/share/doc/cmdlens/README.md usr/share/doc/cmdlens/copyright
               usr/share/doc/cmdlens/changelog.Debian.gz)
    for s in 16 32 48 64 128 256; do deb_files+=("usr/share/icons/hicolor/${s}x${s}/apps/cmdlens.png"); done
    for f in "${deb_files[@]}"; do grep -qx "$f" <<<"$listing" || fail "the .deb lacks $f"; done
    grep -q 'usr/share/man/man1/cmdlens.1$' <<<"$listing" && fail "the .deb holds an uncompressed man page"
    depends=$(dpkg-deb -f "$deb" Depends)
    grep -q 'libx11-6' <<<"$depends" && grep -q 'libsqlite3-0' <<<"$depends" && grep -q 'libc6' <<<"$depends" ||
        fail "the .deb's dependencies do not come from dpkg-shlibdeps: $depends"
    ok "dpkg-deb lists the package's files; Depends: $depends"
    changelog_version=$(sed -n '1s/^cmdlens (\([^)]*\)).*/\1/p' packaging/debian/changelog)
    [ "$changelog_version" = "$(dpkg-deb -f "$deb" Version)" ] ||
        fail "packaging/debian/changelog is at $changelog_version, the package at $(dpkg-deb -f "$deb" Version)"

    lint=$(lintian --tag-display-limit 0 "$deb" 2>&1 | grep -v 'running with root privileges' || true)
    if grep -q '^E:' <<<"$lint"; then fail "lintian reports errors: $lint"; else ok "lintian: no error${lint:+ ($lint)}"; fi

    if [ "$(id -u)" -ne 0 ]; then
        echo "skipped: dpkg -i needs root"
    elif dpkg-query -W -f='${Status}' cmdlens 2>/dev/null | grep -q 'install ok installed'; then
        echo "skipped: a cmdlens package is installed already; leaving it alone"
    else
        deb_installed=1
        dpkg -i "$deb" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg -i"; }
        v=$(/usr/bin/cmdlens --version 2>&1) || true
        [ "$v" = "$("$build/cmdlens" --version)" ] || fail "/usr/bin/cmdlens --version gave: $v"
        [ "$(PATH=/usr/bin:/bin man -w cmdlens 2>/dev/null)" = /usr/share/man/man1/cmdlens.1.gz ] ||
            fail "man -w cmdlens does not find the installed page"
        dpkg -r cmdlens >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg -r"; }
        deb_installed=0
        [ ! -e /usr/bin/cmdlens ] || fail "dpkg -r left /usr/bin/cmdlens behind"
        ok "dpkg -i, /usr/bin/cmdlens --version ($v), dpkg -r"
    fi
else
    fail "no .deb was made"
fi

if [ "$failures" -ne 0 ]; then
    echo "check-install: $failures failure(s)" >&2
    exit 1
fi
echo "check-install: all passed"
