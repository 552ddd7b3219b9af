#!/usr/bin/env bash
# Keys as tmux sends them reach the program as the BIOS codes a DOS program expects.
source "$(dirname "$0")/lib.sh"
[ -n "$KEYTEST" ] || e2e_fail "KEYTEST is not set"

log="$E2E_DIR/keys.log"
e2e_start -x 80 -y 25 "$KEYTEST" --log "$log" --timeout 100
e2e_wait_line "$log" READY

# tmux key name -> the key code the decoder must give.
table='
Enter 1C0D
C-j 1C0A
Escape 011B
Tab 0F09
BTab 0F00
BSpace 0E08
IC 5200
DC 5300
Home 4700
End 4F00
PPage 4900
NPage 5100
Up 4800
Down 5000
Left 4B00
Right 4D00
F1 3B00
F2 3C00
F3 3D00
F4 3E00
F5 3F00
F6 4000
F7 4100
F8 4200
F9 4300
F10 4400
F11 8500
F12 8600
S-F1 5400
S-F10 5D00
S-F12 8800
C-F1 5E00
C-F12 8A00
M-F1 6800
M-F3 6A00
M-a 1E00
M-q 1000
M-1 7800
M-0 8100
C-a 1E01
C-s 1F13
C-u 1615
C-Left 7300
C-Right 7400
C-Up 8D00
C-Down 9100
C-PPage 8400
C-NPage 7600
C-Home 7700
C-End 7500
+ 4E2B
- 4A2D
KP5 4C00
KP+ 4E2B
KP- 4A2D
KP* 372A
KP/ E02F
KPEnter E00D
a 1E61
A 1E41
1 0231
Space 3920
'

lines=1
failures=()
while read -r name code; do
    [ -n "$name" ] || continue
    e2e_send_keys "$name"
    lines=$((lines + 1))
    e2e_wait_lines "$log" "$lines" 10
    got=$(sed -n "${lines}p" "$log")
    [ "$got" = "KEY $code" ] || failures+=("$name: got \"$got\", expected \"KEY $code\"")
    # one key must give one event: nothing may trail behind it
    lines=$(wc -l <"$log")
done <<<"$table"

# A character beyond ASCII arrives as its CP437 byte; one CP437 lacks is dropped.
before=$(wc -l <"$log")
e2e_send_text "é€b"
e2e_wait_line "$log" "KEY 3062"
e2e_expect "$(tail -n +$((before + 1)) "$log" | tr '\n' ' ')" "KEY 0082 KEY 3062 " "é, €, b"

# An unknown sequence vanishes whole; Esc sent apart from a letter is not Alt.
before=$(wc -l <"$log")
e2e_send_raw '\033[99;7~\033[?12;4$y\033[1;5X\033[<0;1;1Xz'
e2e_wait_line "$log" "KEY 2C7A"
e2e_expect "$(tail -n +$((before + 1)) "$log" | tr '\n' ' ')" "KEY 2C7A " "unknown sequences then z"
before=$(wc -l <"$log")
e2e_send_keys Escape x
e2e_wait_lines "$log" $((before + 2))
e2e_expect "$(tail -n 2 "$log" | tr '\n' ' ')" "KEY 011B KEY 2D78 " "Esc, pause, x"

[ ${#failures[@]} -eq 0 ] || e2e_fail "$(printf '%s\n' "${failures[@]}")"

# A malformed sequence (parameters after an intermediate byte) leaks nothing.
before=$(wc -l <"$log")
e2e_send_raw '\033[1 ;2$q'
e2e_send_keys z
e2e_wait_line "$log" "KEY 2C7A"
e2e_expect "$(tail -n +$((before + 1)) "$log" | tr '\n' ' ')" "KEY 2C7A " "ESC [ 1 SP ; 2 \$ q, then z"
# A bracketed paste is one event, never keys.
before=$(wc -l <"$log")
e2e_send_raw '\033[200~q\r\033[A\033[201~'
e2e_send_keys z
e2e_wait_line "$log" "KEY 2C7A"
e2e_expect "$(tail -n +$((before + 1)) "$log" | tr '\n' '|')" $'PASTE q\r\033[A|KEY 2C7A|' "a paste, then z"

# A resize of the terminal arrives as an event with the new size.
e2e_resize 100 30
e2e_wait_line "$log" "RESIZE 30 100"
e2e_send_keys q q
e2e_expect "$(e2e_wait_exit)" 0 "exit status after q q"

log="$E2E_DIR/pieces.log"
e2e_start -e ESCDELAY=500 "$KEYTEST" --log "$log" --timeout 100
e2e_wait_line "$log" READY
# Keys in pieces, as a slow link delivers them: within the wait (ESCDELAY,
# 500 ms in this keytest, so a loaded machine's slow sends stay within it) one key or character, beyond it the pieces apart; a
# character whose rest comes too late is a '?', its rest nothing.
for split in "1b:5b 41:100:KEY 4800 " "1b:5b 41:1500:KEY 011B KEY 1A5B KEY 1E41 " "c3:a9:100:KEY 0082 " \
    "c3:a9:1500:KEY 353F " "1b 5b 31:3b 35 44:100:KEY 7300 "; do
    IFS=: read -r first rest gap expected <<<"$split"
    before=$(wc -l <"$log")
    # shellcheck disable=SC2086
    e2e_send_hex $first
    sleep "$(printf '%d.%03d' $((gap / 1000)) $((gap % 1000)))"
    # shellcheck disable=SC2086
    e2e_send_hex $rest
    e2e_send_keys z
    e2e_wait_line "$log" "KEY 2C7A"
    e2e_expect "$(tail -n +$((before + 1)) "$log" | grep -v 'KEY 2C7A' | tr '\n' ' ')" "$expected" \
        "$first, $gap ms, $rest"
done
e2e_send_keys q q
e2e_expect "$(e2e_wait_exit)" 0 "exit status after q q"

# A VT100's F5..F10 are what its description says, not keypad keys.
log="$E2E_DIR/vt100.log"
e2e_start -t vt100 "$KEYTEST" --log "$log" --timeout 100
e2e_wait_line "$log" READY
e2e_send_raw '\033Ot\033Ox\033OP'
e2e_wait_lines "$log" 4
e2e_expect "$(tail -n 3 "$log" | tr '\n' ' ')" "KEY 3F00 KEY 4400 KEY 3B00 " "vt100 F5, F10, F1"
e2e_send_keys q q
e2e_expect "$(e2e_wait_exit)" 0 "exit status after q q"

# Asking only for what already arrived (timeout 0) still reads the terminal;
# a lone Esc still comes out once its wait is over.
log="$E2E_DIR/poll.log"
e2e_start "$KEYTEST" --log "$log" --poll --timeout 100
e2e_wait_line "$log" READY
e2e_send_keys a Up Escape
e2e_wait_lines "$log" 4
e2e_expect "$(tail -n 3 "$log" | tr '\n' ' ')" "KEY 1E61 KEY 4800 KEY 011B " "keys read with timeout 0"
e2e_send_keys q q
e2e_expect "$(e2e_wait_exit)" 0 "exit status after q q"

# While a child program has the terminal: its output stays visible with the
# prompt, one key (or a mouse click, release included) is read, and the
# screen comes back as it was.
log="$E2E_DIR/suspend.log"
e2e_start "$KEYTEST" --log "$log" --suspend-key --timeout 100
e2e_wait_line "$log" READY
e2e_send_keys s
e2e_wait_for "** Press any key **"
e2e_expect "$(e2e_row 1)" "CHILD OUTPUT ►─" "the child's screen, row 1"
e2e_expect "$(e2e_modes | cut -d' ' -f1,3)" "0 1" "alternate screen and cursor while suspended"
e2e_send_keys k
e2e_wait_line "$log" "SUSPENDED 256B"
e2e_wait_for "KEYTEST READY"
e2e_expect "$(e2e_modes)" "1 1 0" "modes after taking the terminal back"
e2e_send_keys s
e2e_wait_for "** Press any key **"
e2e_send_raw '\033[<0;5;5M\033[<0;5;5m'
e2e_wait_line "$log" "SUSPENDED D431"
e2e_wait_for "KEYTEST READY"
e2e_send_keys z
e2e_wait_line "$log" "KEY 2C7A"
e2e_expect "$(tail -n 2 "$log" | tr '\n' ' ')" "SUSPENDED D431 KEY 2C7A " "nothing left over from the click"
e2e_send_keys q q
e2e_expect "$(e2e_wait_exit)" 0 "exit status after q q"
echo "PASS"
