#!/usr/bin/env bash
# The file selection screen in a real terminal: the first screen of a
# directory with its colours, Enter and Esc, a double-click and the wheel as
# the terminal reports them, and a resize of the window.
source "$(dirname "$0")/lib.sh"
[ -n "$KOZ" ] || e2e_fail "KOZ is not set"

root="$E2E_DIR/C"
home="$E2E_DIR/home"
mkdir -p "$root/WORK/SUB/DEEP" "$root/WORK/AAA" "$home" "$E2E_DIR/tmp"
head -c 1234 /dev/zero >"$root/WORK/ALPHA.TXT"
head -c 999999 /dev/zero >"$root/WORK/CONFIG.SYS"
echo hidden >"$root/WORK/.hidden"
export TZ=UTC
touch -d '1993-12-31 17:35:18' "$root/WORK/ALPHA.TXT"
touch -d '1994-03-15 10:20:30' "$root/WORK/CONFIG.SYS"
e2e_koz_env base_env "C=$root" TZ=UTC

export LC_ALL=C.UTF-8  # cells are characters, not bytes
wait_row() { e2e_wait_cells "$1" 0 "$2"; }
# wait_style ROW COL STYLE: waits until the cell shows STYLE.
style_is() { [ "$(e2e_style "$1" "$2")" = "$3" ]; }
wait_style() {
    e2e_poll 10 style_is "$1" "$2" "$3" || e2e_fail "$4: cell $1,$2 is \"$(e2e_style "$1" "$2")\", not \"$3\""
}

e2e_start "${base_env[@]}" "$KOZ" 'C:\WORK'
e2e_wait_for "Files/Bytes"
# ".", "..", AAA, SUB, then the files by extension (.hidden has none).
wait_row 0 'C:\WORK '
e2e_wait_cells 0 76 "*.* "
wait_row 2 ".               <DIR>│"
wait_row 4 "AAA             <DIR>│"
wait_row 5 "SUB             <DIR>│"
wait_row 6 ".hidden             7│"
wait_row 7 "CONFIG  .SYS  999.999│"
wait_row 8 "ALPHA   .TXT    1.234│"
e2e_wait_cells 3 66 "             7"
e2e_wait_cells 15 66 "    SingleFile"
e2e_wait_cells 23 0 "Date "
# Colours: the bar (Pointer 0x5F: bright white on magenta), a directory (Dirs 3:
# cyan), the dot-file (Hidden 4: DOS red is the terminal's red), a file (7),
# the lines (2: green), the panel (0x2A and 0x2F).
e2e_expect "$(e2e_style 2 3)" "97 45 -" "the cursor bar"
e2e_expect "$(e2e_style 4 1)" "36 40 -" "a directory"
e2e_expect "$(e2e_style 6 1)" "31 40 -" "the hidden file"
e2e_expect "$(e2e_style 8 1)" "37 40 -" "a file"
e2e_expect "$(e2e_style 1 10)" "32 40 -" "the top line"
e2e_expect "$(e2e_style 2 66)" "92 42 -" "a panel label"
e2e_expect "$(e2e_style 3 79)" "97 42 -" "a panel value"

# End: the status row shows the last entry's details.
e2e_send_keys End
e2e_wait_cells 23 0 "Date 31-12-1993   Time 17:35:18  Attr  ·····A    Type DATA   "
wait_style 8 3 "97 45 -" "the bar on the last entry"

# Enter on SUB goes into it; Esc comes back with the cursor on SUB.
# Down drops type-ahead as a held key would, so each step waits for the bar.
e2e_send_keys Home
wait_style 2 3 "97 45 -" "Home"
for row in 3 4 5; do
    e2e_send_keys Down
    wait_style "$row" 3 "97 45 -" "Down"
done
e2e_send_keys Enter
wait_row 0 'C:\WORK\SUB '
wait_row 4 "DEEP            <DIR>"
e2e_send_keys Escape
wait_row 0 'C:\WORK '
wait_style 5 3 "97 45 -" "the cursor on SUB after Esc"

# A double-click on SUB (row 5), sent as SGR reports, enters it.
e2e_send_raw '\033[<0;3;6M\033[<0;3;6m\033[<0;3;6M\033[<0;3;6m'
wait_row 0 'C:\WORK\SUB '
e2e_send_keys Escape
wait_row 0 'C:\WORK '

# The wheel: three notches down and one up from the first entry. A notch is
# a Down or Up, which drops type-ahead as a held key would, so each waits for the bar.
e2e_send_keys Home
wait_style 2 3 "97 45 -" "Home"
for step in "65 3" "65 4" "65 5" "64 4"; do
    set -- $step
    e2e_send_raw "\\033[<$1;10;10M"
    wait_style "$2" 3 "97 45 -" "the wheel ($1)"
done
e2e_expect "$(e2e_style 2 3)" "36 40 -" "the first entry (a directory) after the wheel"

# A bigger window: everything is drawn again at the new size.
e2e_resize 100 30
e2e_wait_cells 0 96 "*.*"
e2e_wait_cells 2 86 "Attr   B/W    "  # the click on the list turned the panel to the letters
e2e_wait_cells 28 0 "Date "
wait_row 8 "ALPHA   .TXT    1.234│"
e2e_resize 80 24
e2e_wait_cells 22 0 "Date "
e2e_wait_cells 2 66 "Attr   B/W    "

e2e_quit
e2e_expect "$(e2e_wait_exit)" 0 "exit status"
echo "PASS"
