#!/usr/bin/env bash
# The calculator (J) and the information screen (I) in a real terminal of
# 80 x 24: keys typed, the '+' and '-' the terminal sends, buttons clicked
# with SGR mouse reports, the tape, the colours; then the host's facts.
source "$(dirname "$0")/lib.sh"
[ -n "$KOZ" ] || e2e_fail "KOZ is not set"

root="$E2E_DIR/C"
home="$E2E_DIR/home"
mkdir -p "$root" "$home" "$E2E_DIR/tmp"
e2e_koz_env base_env "C=$root"

export LC_ALL=C.UTF-8  # cells are characters, not bytes
# The tape's shown row N (screen row 6 + N, from column 27) and the display.
wait_tape() { e2e_wait_cells $((6 + $1)) 27 "$2"; }
wait_display() { e2e_wait_cells 7 43 "$1"; }
# click ROW COL: a left click on a screen cell (0-based), as SGR reports.
click() { e2e_send_raw "\\033[<0;$(($2 + 1));$(($1 + 1))M\\033[<0;$(($2 + 1));$(($1 + 1))m"; }
# The button of keypad row R, column C.
click_button() { click $((10 + 2 * $1)) $((43 + 3 * $2)); }

e2e_start -x 80 -y 24 "${base_env[@]}" "$KOZ"
e2e_wait_for "Files/Bytes"
e2e_send_keys j
e2e_wait_for "Calculator"
e2e_wait_cells 5 26 "╔══Results═══╗╔═══Calculator════╗"
e2e_wait_cells 10 41 "║ 1  2  3  4  5 ║"
e2e_wait_cells 16 41 "║ (  )  .  C  = ║"
# Window 0x71: blue on light grey; buttons 0x1F: bright white on blue.
e2e_expect "$(e2e_style 6 30)" "34 47 -" "the tape's colour"
e2e_expect "$(e2e_style 10 43)" "97 44 -" "a button's colour"

# Typed: the terminal's '+' and '-' are the keypad's.
e2e_send_text "12.5+3-1="
wait_tape 0 "     12.50 +"
wait_tape 1 "      3.00 -"
wait_tape 2 "      1.00  "
wait_tape 3 "----------"
wait_tape 4 "     14.50 ="
wait_display "      14.50"
# The '=' button is highlighted: bright white on red.
e2e_expect "$(e2e_style 16 55)" "97 41 -" "the last button pressed"

# Clicked: 7 * 6 =, then C.
click_button 1 1
click_button 2 2
wait_display "       7.00"
click_button 1 0
click_button 3 4
wait_tape 5 "      7.00 *"
wait_tape 6 "      6.00  "
wait_tape 8 "     42.00 ="
wait_display "      42.00"
e2e_expect "$(e2e_style 16 55)" "97 41 -" "the clicked '=' button"
e2e_send_text "9+"
click_button 3 3
wait_tape 10 " * CLEAR *"
wait_display "       0.00"

# Esc: the file screen comes back as it was.
e2e_send_keys Escape
e2e_wait_gone "Calculator"
e2e_wait_cells 5 21 "│"

# The information screen: the mouse has been reported, the memory is this host's.
e2e_send_keys i
e2e_wait_for "KOZ v 5.42"
e2e_wait_cells 10 8 "√ Mouse  GRA"
e2e_wait_cells 2 23 "√ MEM  "
total_kb=$(awk '/^MemTotal:/ { print $2 }' /proc/meminfo)
mem=$(e2e_cells 2 30 5)
case $mem in
    *K) e2e_expect "$((${mem%K}))" "$total_kb" "MEM in K" ;;
    *M) e2e_expect "$((${mem%M}))" "$((total_kb / 1024))" "MEM in M" ;;
    *G) e2e_expect "$((${mem%G}))" "$((total_kb / 1024 / 1024))" "MEM in G" ;;
    *) e2e_fail "MEM reads \"$mem\"" ;;
esac
e2e_send_keys Escape
e2e_wait_gone "KOZ v 5.42"

e2e_quit
e2e_expect "$(e2e_wait_exit)" 0 "exit status"
echo "PASS"
