#!/usr/bin/env bash
# koz in one terminal of the matrix (tests/e2e/CMakeLists.txt runs each):
# under tmux with TERM xterm-256color, screen-256color, linux, vt100 or ansi,
# or under GNU screen itself ("gnu-screen"). Start, a few keys, the marked
# count at the right edge, Esc in a root, a key's sequence split across
# reads at several delays, the screen as an independent emulator (pyte) reads
# the same bytes, quit, and the terminal as it was left.
#   terminal_matrix.sh TERMINAL
source "$(dirname "$0")/lib.sh"
[ -n "$KOZ" ] || e2e_fail "KOZ is not set"
terminal=$1
[ -n "$terminal" ] || e2e_fail "no terminal named"
export LC_ALL=C.UTF-8

C="$E2E_DIR/C"
mkdir -p "$C/SUB" "$E2E_DIR/screens"
chmod 700 "$E2E_DIR/screens"
for name in A B C; do echo "$name$name" >"$C/$name.TXT"; done
: >"$C/SUB/X.TXT"
# A wait long enough that a loaded machine's delays in sending keys do not
# split them (the default's figure is the unit tests' and bench/esc_wait.sh's).
e2e_koz_env env "C=$C" ESCDELAY=400
record="$E2E_DIR/out.bin"
status_file="$E2E_DIR/koz-status"

if [ "$terminal" = gnu-screen ]; then
    if ! command -v screen >/dev/null; then
        echo "SKIP: GNU screen is not installed (Debian: screen)"
        exit 77
    fi
    # screen as from a plain terminal (not inside tmux), its own window
    # showing koz, which writes its exit status and leaves the window open.
    printf 'startup_message off\naltscreen on\n' >"$E2E_DIR/screenrc"
    e2e_start "${env[@]}" env -u TMUX -u TMUX_PANE SCREENDIR="$E2E_DIR/screens" screen -c "$E2E_DIR/screenrc" \
        sh -c "$(e2e_quote "$KOZ"); echo \$? >$(printf '%q' "$status_file"); exec sleep 100000"
    alternate=0  # what tmux shows of the screen inside screen
else
    e2e_start -k -t "$terminal" -r "$record" "${env[@]}" "$KOZ"
    alternate=$(infocmp -1 "$terminal" | grep -q 'smcup=' && echo 1 || echo 0)
    hidden=$(infocmp -1 "$terminal" | grep -q 'civis=' && echo 0 || echo 1)  # a VT100 cannot hide it
fi

e2e_wait_for "Files/Bytes"
e2e_wait_for "A       .TXT"
if [ "$terminal" != gnu-screen ]; then
    e2e_expect "$(e2e_modes)" "$alternate 1 $hidden" "$terminal: alternate screen, mouse reporting, cursor while running"
    # Pastes bracketed, Alt keys as ESC prefixes (a stock xterm's setting saved first).
    e2e_expect "$(e2e_last_mode "$record" 2004)" h "$terminal: bracketed paste while running"
    e2e_expect "$(e2e_last_mode "$record" 1036)" h "$terminal: metaSendsEscape while running"
    grep -qaF $'\033[?1036s' "$record" || e2e_fail "$terminal: the terminal's Alt key setting was not saved"
fi

# Two files marked: the marks and the count at the right edge, where a
# terminal without the newline glitch once showed "2" followed by a mark.
e2e_send_keys Down Space Space
e2e_wait_cells 11 66 "             2"
e2e_wait_cells 3 0 "A       "$'\u25a0'"TXT"
e2e_wait_cells 4 0 "B       "$'\u25a0'"TXT"

# Esc in the root asks to quit, and at once; n stays.
e2e_send_keys Escape
e2e_wait_for "Quit KOZ ?" 3
e2e_send_keys n
e2e_wait_gone "Quit KOZ ?"

# Down's sequence (ESC [ 6 ~, PgDn) split after the ESC: one key while the
# pieces come within the wait (ESCDELAY), a lone Esc (up to C:\) once they
# do not. (screen waits 300 ms itself and passes a key on whole.)
splits="50:one 200:one 1200:apart"
for split in $splits; do
    gap=${split%:*}
    e2e_send_keys Home Enter
    e2e_wait_for "X       .TXT"
    e2e_send_hex 1b
    sleep "$(printf '%d.%03d' $((gap / 1000)) $((gap % 1000)))"
    e2e_send_hex 5b 36 7e
    sleep 0.5
    if e2e_screen_has "X       .TXT"; then got=one; else got=apart; fi
    e2e_expect "$got" "${split#*:}" "$terminal: ESC, $gap ms, [6~"
    [ "$got" = one ] && e2e_send_keys Escape
    e2e_wait_gone "X       .TXT"
done

# A child program gets a terminal without koz's screen on it (cleared where
# there is no alternate screen), and the list comes back whole after it (the
# command ran for the two marked files, now remembered).
e2e_send_keys o
e2e_send_text "echo child-output"
e2e_send_keys Enter
e2e_wait_for "** Press any key **"
e2e_screen_has "child-output" || e2e_fail "$terminal: the child's output"
e2e_screen_lacks "Files/Bytes" || e2e_fail "$terminal: koz's screen stayed behind the child's output"
e2e_send_keys Space
e2e_wait_for "Files/Bytes"
e2e_wait_for "C       .TXT"

# The letter legend (no clock ticking), then the screen as pyte reads the
# bytes tmux got.
e2e_send_keys k
e2e_wait_for "UsrCfg moVe"
[ "$terminal" = gnu-screen ] || e2e_pyte_matches "$record" utf-8 "$terminal: the file list"
e2e_send_keys q
e2e_wait_for "Quit KOZ ?"
[ "$terminal" = gnu-screen ] || e2e_pyte_matches "$record" utf-8 "$terminal: the quit dialog"
e2e_send_keys Y

# Stopped from outside (kill -TSTP) under an interactive shell: the prompt
# on the terminal as the shell had it; fg: the whole screen back, keys read
# one by one again.
stop_and_continue() {
    local shell_pid koz_pid tty=""
    e2e_send_text "echo \$\$ >$(printf '%q' "$E2E_DIR/shell.pid")"
    e2e_send_keys Enter
    e2e_poll 10 test -s "$E2E_DIR/shell.pid" || e2e_fail "the shell did not start"
    shell_pid=$(cat "$E2E_DIR/shell.pid")
    local variables=() v
    for v in "${env[@]}"; do [ "$v" = -e ] || variables+=("$v"); done
    e2e_send_text "$(e2e_quote env "${variables[@]}" "$KOZ")"
    e2e_send_keys Enter
    e2e_wait_for "Files/Bytes"
    koz_pid=$(pgrep -P "$shell_pid" | head -n 1)
    [ -n "$koz_pid" ] || e2e_fail "$terminal: no koz under the shell"
    [ "$terminal" = gnu-screen ] || tty=$(e2e_format '#{pane_tty}')
    kill -TSTP "$koz_pid"
    e2e_wait_for "Stopped"
    e2e_wait_gone "Files/Bytes"
    if [ -n "$tty" ]; then
        e2e_expect "$(e2e_modes)" "0 0 1" "$terminal: the terminal while stopped"
        stty -F "$tty" -a | grep -qw icanon || e2e_fail "$terminal: the shell got a raw tty"
    fi
    e2e_send_text "fg"
    e2e_send_keys Enter
    e2e_wait_for "Files/Bytes"
    e2e_wait_for "A       .TXT"
    e2e_wait_for "Marked/Bytes"
    if [ -n "$tty" ]; then
        e2e_expect "$(e2e_modes | cut -d' ' -f1,2)" "$alternate 1" "$terminal: the terminal taken again"
        stty -F "$tty" -a | grep -qw -- -icanon || e2e_fail "$terminal: the tty is not raw after fg"
    fi
    e2e_send_keys k  # read at once, not echoed, not waiting for a line end
    e2e_wait_for "UsrCfg moVe"
    e2e_screen_lacks "^" || e2e_fail "$terminal: a key was echoed"
    e2e_send_keys q
    e2e_wait_for "Quit KOZ ?"
    e2e_send_keys Y
    e2e_poll 10 sh -c "! kill -0 $koz_pid 2>/dev/null" || e2e_fail "$terminal: koz did not end"
    e2e_send_text "echo koz-ended-\$?"
    e2e_send_keys Enter
    e2e_wait_for "koz-ended-0"
}

shell=(env PS1='$ ' bash --norc --noprofile --noediting -i)
if [ "$terminal" = gnu-screen ]; then
    e2e_poll 10 test -s "$status_file" || e2e_fail "koz did not end"
    e2e_expect "$(cat "$status_file")" 0 "exit status"
    e2e_wait_gone "Files/Bytes"
    e2e_expect "$(e2e_format '#{mouse_any_flag} #{cursor_flag}')" "0 1" "mouse reporting and cursor after exit"
    e2e_start env -u TMUX -u TMUX_PANE SCREENDIR="$E2E_DIR/screens" screen -c "$E2E_DIR/screenrc" "${shell[@]}"
    stop_and_continue
    echo "PASS"
    exit 0
fi

e2e_expect "$(e2e_wait_exit)" 0 "$terminal: exit status"
e2e_expect "$(e2e_modes)" "0 0 1" "$terminal: the terminal after exit"
e2e_screen_lacks "Files/Bytes" || e2e_fail "$terminal: the program's screen stayed"
if [ "$alternate" = 0 ]; then
    # No alternate screen: a clean one, the cursor at its bottom-left.
    [ -z "$(e2e_screen | tr -d ' \n')" ] || e2e_fail "$terminal: the screen is not clean"
    e2e_expect "$(e2e_format '#{cursor_x} #{cursor_y}')" "0 24" "$terminal: the cursor after exit"
    e2e_pyte_matches "$record" utf-8 "$terminal: after exit"  # (pyte has no alternate screen)
fi
# Every mode koz set is off again, the Alt key setting restored.
for mode in 2004 1006 1002; do
    e2e_expect "$(e2e_last_mode "$record" "$mode")" l "$terminal: mode $mode after exit"
done
e2e_expect "$(e2e_last_mode "$record" 1036)" r "$terminal: metaSendsEscape after exit"

e2e_start -t "$terminal" "${shell[@]}"
stop_and_continue
echo "PASS"
