#!/usr/bin/env bash
# DOS attributes reach the terminal as its colours (16, 8 or none, and the
# monochrome mapping), and every way out gives the terminal back as it was.
source "$(dirname "$0")/lib.sh"
[ -n "$KEYTEST" ] || e2e_fail "KEYTEST is not set"

# keytest --colors draws "ab" in each of these attributes on row 1, 3 columns apart:
#         0x07 0x1F 0x4E 0x70 0x0F 0x2A 0x9C 0xE1 0x08 0x74 0x00
# check_strip TERM OPTION EXPECTED...: one "<fg> <bg> <flags>" per attribute.
check_strip() {
    local term=$1 option=$2
    shift 2
    e2e_start -t "$term" "$KEYTEST" "$option" --timeout 100
    e2e_wait_for "KEYTEST READY"
    local i=0 expected got failures=()
    for expected in "$@"; do
        got=$(e2e_style 1 $((i * 3)))
        [ "$got" = "$expected" ] || failures+=("attribute $i: got \"$got\", expected \"$expected\"")
        i=$((i + 1))
    done
    [ ${#failures[@]} -eq 0 ] || e2e_fail "$term $option: $(printf '%s; ' "${failures[@]}")"
    e2e_send_keys q q
    e2e_expect "$(e2e_wait_exit)" 0 "$term $option: exit status"
}

# 16 colours with bright backgrounds; DOS blue 1 is the terminal's 4.
check_strip tmux-256color --colors "37 40 -" "97 44 -" "93 41 -" "30 47 -" "97 40 -" "92 42 -" \
    "91 104 -" "34 103 -" "90 40 -" "31 47 -" "30 40 -"
# 8 colours: bright foregrounds bold, bright backgrounds dark.
check_strip xterm --colors "37 40 -" "37 44 bold" "33 41 bold" "30 47 -" "37 40 bold" "32 42 bold" \
    "31 44 bold" "34 43 -" "30 40 bold" "31 47 -" "30 40 -"
# The monochrome mapping: normal, bright, reverse; no colours.
check_strip tmux-256color --mono "37 40 -" "37 40 bold" "37 40 bold" "37 40 reverse" "37 40 bold" \
    "37 40 bold" "37 40 bold" "37 40 reverse" "37 40 -" "37 40 reverse" "37 40 -"
# A terminal without colours gets the monochrome mapping by itself.
check_strip vt100 --colors "default default -" "default default bold" "default default bold" \
    "default default reverse" "default default bold" "default default bold" "default default bold" \
    "default default reverse" "default default -" "default default reverse" "default default -"

# Ways out: how it is ended | the exit status the shell sees.
table='
keys q q|0
signal TERM|143
signal HUP|129
signal INT|130
signal QUIT|131
signal SEGV|139
signal ABRT|134
keys x|5
'
while IFS='|' read -r way status; do
    [ -n "$way" ] || continue
    log="$E2E_DIR/restore.log"
    rm -f "$log"
    e2e_start -k "$KEYTEST" --log "$log" --exit-key --timeout 100
    e2e_wait_line "$log" READY
    e2e_expect "$(e2e_modes)" "1 1 0" "$way: modes while running"
    e2e_tty_modes | grep -q -- '-icanon' || e2e_fail "$way: the tty is not raw while running"
    set -- $way
    if [ "$1" = keys ]; then
        shift
        e2e_send_keys "$@"
    else
        e2e_signal "$2"
    fi
    e2e_expect "$(e2e_wait_exit)" "$status" "$way: exit status"
    e2e_expect "$(e2e_modes)" "0 0 1" "$way: alternate screen, mouse reporting, cursor after exit"
    e2e_expect "$(e2e_format '#{keypad_flag}')" 0 "$way: keypad mode after exit"
    modes=$(e2e_tty_modes)
    for mode in icanon echo icrnl opost isig; do
        grep -qE "(^| )$mode( |$)" <<<"$modes" || e2e_fail "$way: tty mode $mode not restored"
    done
done <<<"$table"
echo "PASS"
