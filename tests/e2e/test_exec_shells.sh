#!/usr/bin/env bash
# A user shell of another family as SHELL (fish, tcsh; no COMSPEC): the
# commands koz builds, quoted for a POSIX shell, run through /bin/sh and give
# a name with backquotes to the program exactly; an empty O line starts the
# user's own shell all the same.
source "$(dirname "$0")/lib.sh"
[ -n "$KOZ" ] || e2e_fail "KOZ is not set"

C="$E2E_DIR/C"
mkdir -p "$C"
e2e_koz_env base_env "C=$C"
name='a`echo b`$HOME.txt'
touch "$C/$name"

# with_shell NAME PATH CHECK: koz with SHELL=PATH runs the O line once for the
# file, then the empty O line starts PATH, where CHECK (a command of that
# shell's own syntax) writes into own.out.
with_shell() {
    rm -f "$C/out" "$C/own.out"
    # tmux gives the pane SHELL=its default shell: env sets it afterwards.
    e2e_start "${base_env[@]}" env -u COMSPEC "SHELL=$2" "$KOZ" 'C:\*.txt'
    e2e_wait_for "Files/Bytes"
    e2e_send_keys o Home C-End
    e2e_send_text "printf '[%s]' \""
    e2e_send_keys F2
    e2e_send_text "\" > out"
    e2e_send_keys Enter
    e2e_wait_for "** Press any key **"
    e2e_send_keys Space
    e2e_wait_for "Files/Bytes"
    e2e_expect "$(cat "$C/out" 2>/dev/null)" "[$name]" "$1: the name through the O line"

    e2e_send_keys o Home C-End Enter
    e2e_wait_for "Type EXIT to return...."
    e2e_send_text "$3"
    e2e_send_keys Enter
    e2e_wait_lines "$C/own.out" 1
    e2e_send_text "exit"
    e2e_send_keys Enter
    e2e_wait_for "Files/Bytes"
    e2e_expect "$(e2e_quit)" 0 "$1: exit"
}

ran=0
for shell in fish tcsh; do
    if [ ! -x "/usr/bin/$shell" ]; then
        echo "$shell is not installed: skipped"
        continue
    fi
    # A line only that shell reads so: fish's set -l and $FISH_VERSION, tcsh's $tcsh.
    case $shell in
        fish) own='set -l v $FISH_VERSION; echo "fish $v" > own.out' ;;
        tcsh) own='echo "tcsh $tcsh" > own.out' ;;
    esac
    with_shell "$shell" "/usr/bin/$shell" "$own"
    grep -q "^$shell [0-9]" "$C/own.out" || e2e_fail "$shell did not start for the empty line: $(cat "$C/own.out")"
    ran=1
done
[ "$ran" = 1 ] || exit 77
