#!/usr/bin/env bash
# koz in a real terminal: start, the main window, the quit dialog, the exit
# codes and texts of the start-up failures, and the terminal as it was after
# every way out.
source "$(dirname "$0")/lib.sh"
[ -n "$KOZ" ] || e2e_fail "KOZ is not set"

home="$E2E_DIR/home"
mkdir -p "$home" "$E2E_DIR/C/DOCS" "$E2E_DIR/tmp"
echo hello >"$E2E_DIR/C/README.TXT"
e2e_koz_env base_env "C=$E2E_DIR/C"
cd "$E2E_DIR/C" || exit 1

# Start, quit with Alt-Q and Yes: exit 0, KOZ.CNF written, the terminal restored.
for size in "80 24" "80 25" "132 50"; do
    set -- $size
    e2e_start -k -x "$1" -y "$2" "${base_env[@]}" "$KOZ"
    e2e_wait_for "Files/Bytes"
    e2e_wait_for "README"
    e2e_expect "$(e2e_modes)" "1 1 0" "$size: alternate screen and mouse reporting while running"
    e2e_send_keys M-q
    e2e_wait_for "Quit KOZ ?"
    e2e_send_keys Y
    e2e_expect "$(e2e_wait_exit)" 0 "$size: exit status"
    e2e_expect "$(e2e_modes)" "0 0 1" "$size: the terminal after exit"
    e2e_screen_lacks "Files/Bytes" || e2e_fail "$size: the program's screen stayed"
done
[ "$(stat -c %s "$home/.config/koz/KOZ.CNF")" = 11774 ] || e2e_fail "KOZ.CNF was not written"

# q and Esc open the dialog too; No stays, Esc in the dialog quits.
e2e_start "${base_env[@]}" "$KOZ"
e2e_wait_for "Files/Bytes"
e2e_send_keys q
e2e_wait_for "Quit KOZ ?"
e2e_send_keys n
e2e_wait_gone "Quit KOZ ?"
e2e_send_keys Escape
e2e_wait_for "Quit KOZ ?"
e2e_send_keys Escape
e2e_expect "$(e2e_wait_exit)" 0 "Esc in the quit dialog"

# The dialog dragged by its top border with the mouse, then the right button quits.
e2e_start "${base_env[@]}" "$KOZ"
e2e_wait_for "Files/Bytes"
e2e_send_keys q
e2e_wait_for "Quit KOZ ?"
e2e_send_raw '\033[<0;10;2M'          # left press on the top border (row 1, col 9)
e2e_send_raw '\033[<32;20;8M'         # drag to row 7, col 19
e2e_send_raw '\033[<0;20;8m'          # release
e2e_poll 5 sh -c "tmux -L '$E2E_SOCKET' capture-pane -p | sed -n 10p | grep -qF 'Quit KOZ ?'" ||
    e2e_fail "the dialog did not follow the mouse"
e2e_send_raw '\033[<2;20;8M\033[<2;20;8m'
e2e_expect "$(e2e_wait_exit)" 0 "the right button in the quit dialog"

# Start-up failures: texts on standard output / error and exit codes.
out="$E2E_DIR/out.txt"
run_plain() { env -i PATH=/usr/bin:/bin HOME="$home" KOZDRIVES="C=$E2E_DIR/C" "$@" >"$out" 2>&1; }
run_plain XDG_CONFIG_HOME="$home/.config" TEMP=/tmp "$KOZ"
e2e_expect "$?" 1 "no COMSPEC: exit status"
grep -q '^Geen COMSPEC' "$out" || e2e_fail "no COMSPEC: $(cat "$out")"
# No TEMP, TMP or TMPDIR and no /tmp folder either: only a root with a folder of
# its own can show that (a chroot whose /tmp is a file; a static koz needs
# nothing else in it). Without TEMP but with /tmp koz starts: test_readme_run.
chroot_program=$(PATH=$PATH:/usr/sbin:/sbin command -v chroot)
if [ "$(id -u)" = 0 ] && [ -n "$chroot_program" ]; then
    jail="$E2E_DIR/jail"
    mkdir -p "$jail"
    cp "$KOZ" "$jail/koz"
    echo "not a folder" >"$jail/tmp"
    env -i COMSPEC=/bin/sh HOME=/ XDG_CONFIG_HOME=/cfg "$chroot_program" "$jail" /koz >"$out" 2>&1
    status=$?
    if [ "$status" != 127 ]; then  # 127: a dynamic koz cannot start in the chroot
        e2e_expect "$status" 1 "no TEMP and no /tmp: exit status"
        grep -q '^Geen TEMP=//TMP=' "$out" || e2e_fail "no TEMP and no /tmp: $(cat "$out")"
    fi
fi
echo "not a folder" >"$E2E_DIR/blocked"
run_plain COMSPEC=/bin/sh TEMP=/tmp XDG_CONFIG_HOME="$E2E_DIR/blocked" "$KOZ"
e2e_expect "$?" 4 "uncreatable KOZ.CNF: exit status"
e2e_expect "$(cat "$out")" "$(printf '\nconffile not o.k. !?!')" "uncreatable KOZ.CNF: text"

# An unknown switch: its text, the usage text and exit code 2, the terminal restored.
e2e_start -k "${base_env[@]}" "$KOZ" -bx
e2e_expect "$(e2e_wait_exit)" 2 "unknown switch: exit status"
e2e_screen_has "switch x is onbekend" || e2e_fail "unknown switch: no text"
e2e_screen_has "Use:  KOZ [-switches] path" || e2e_fail "unknown switch: no usage text"
e2e_expect "$(e2e_modes)" "0 0 1" "unknown switch: the terminal after exit"

# SIGTERM and SIGHUP give the terminal back.
for signal in TERM HUP; do
    e2e_start -k "${base_env[@]}" "$KOZ"
    e2e_wait_for "Files/Bytes"
    e2e_signal "$signal"
    e2e_wait_exit >/dev/null
    e2e_expect "$(e2e_modes)" "0 0 1" "SIG$signal: the terminal after exit"
done

# Colours as the terminal shows them: the title row in Attrib. (yellow on black),
# the status panel in Disk (bright green on green); -m maps to monochrome.
e2e_start "${base_env[@]}" "$KOZ"
e2e_wait_for "Files/Bytes"
e2e_expect "$(e2e_style 0 0)" "93 40 -" "title row colour"
e2e_expect "$(e2e_style 2 66)" "92 42 -" "status panel colour"
e2e_quit
e2e_wait_exit >/dev/null
e2e_start "${base_env[@]}" "$KOZ" -m
e2e_wait_for "Files/Bytes"
e2e_expect "$(e2e_style 0 0)" "37 40 bold" "title row in monochrome"
e2e_quit
e2e_wait_exit >/dev/null
exit 0
