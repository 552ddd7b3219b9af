#!/usr/bin/env bash
# Every signal that would end koz gives the terminal back first (the
# alternate screen left, mouse reporting off, the cursor shown, the tty
# cooked again); SIGPIPE and SIGXFSZ do not end it at all.
source "$(dirname "$0")/lib.sh"
[ -n "$KOZ" ] || e2e_fail "KOZ is not set"

home="$E2E_DIR/home"
C="$E2E_DIR/C"
mkdir -p "$home" "$C" "$E2E_DIR/tmp"
touch "$C/FILE.TXT"
e2e_koz_env base_env "C=$C"
cd "$C" || exit 1

# start: koz in a shell that stays (so the terminal can be read after it),
# without core files from the signals that dump one.
start() {
    e2e_start -k "${base_env[@]}" sh -c 'ulimit -c 0; exec "$0"' "$KOZ"
    e2e_wait_for "Files/Bytes"
    e2e_expect "$(e2e_modes)" "1 1 0" "$1: modes while running"
}

# terminal_given_back WHAT: the modes and the tty as before koz.
terminal_given_back() {
    e2e_expect "$(e2e_modes)" "0 0 1" "$1: alternate screen, mouse reporting, cursor after the end"
    e2e_expect "$(e2e_format '#{keypad_flag}')" 0 "$1: keypad mode after the end"
    local modes mode
    modes=$(e2e_tty_modes)
    for mode in icanon echo icrnl opost isig; do
        grep -qE "(^| )$mode( |$)" <<<"$modes" || e2e_fail "$1: tty mode $mode not restored"
    done
}

# The signals that end it, each with the status the shell sees (128 + n).
for signal in TERM HUP INT QUIT USR1 USR2 ALRM VTALRM PROF IO PWR STKFLT RTMIN RTMAX XCPU SYS TRAP SEGV ABRT; do
    start "SIG$signal"
    e2e_signal "$signal"
    e2e_expect "$(e2e_wait_exit)" $((128 + $(kill -l "$signal"))) "SIG$signal: exit status"
    terminal_given_back "SIG$signal"
done

# SIGPIPE and SIGXFSZ: koz goes on, and a command it starts has them at their
# default again (a shell that ignores a signal shows it in its trap list).
for signal in PIPE XFSZ; do
    start "SIG$signal"
    e2e_signal "$signal"
    e2e_send_keys Down
    e2e_wait_for "Files/Bytes"
    [ "$(e2e_format '#{pane_dead}')" = 0 ] && ! e2e_command_ended || e2e_fail "SIG$signal ended koz"
    e2e_send_keys o
    e2e_send_text "trap > $(printf '%q' "$E2E_DIR/traps-$signal")"
    e2e_send_keys Enter
    e2e_wait_for "** Press any key **"
    e2e_send_keys Space
    e2e_wait_for "Files/Bytes"
    [ -f "$E2E_DIR/traps-$signal" ] || e2e_fail "SIG$signal: the command did not run"
    grep -q "$signal" "$E2E_DIR/traps-$signal" && e2e_fail "SIG$signal is ignored in the command: $(cat "$E2E_DIR/traps-$signal")"
    e2e_expect "$(e2e_quit)" 0 "SIG$signal: exit status after quitting"
    terminal_given_back "SIG$signal"
done
echo "PASS"
