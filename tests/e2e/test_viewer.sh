#!/usr/bin/env bash
# The viewer in a real terminal: Ins opens a file, the keys and their
# sequences page, step a byte and the ruler shows; a search shows its match
# in the highlight colour; the pointer resting on the status line (as SGR
# motion reports) scrolls; the right button leaves and the list comes back.
source "$(dirname "$0")/lib.sh"
[ -n "$KOZ" ] || e2e_fail "KOZ is not set"

root="$E2E_DIR/C"
home="$E2E_DIR/home"
mkdir -p "$root/WORK" "$home" "$E2E_DIR/tmp"
for i in $(seq 1 200); do printf 'line %d\r\n' "$i"; done >"$root/WORK/LINES.TXT"
printf 'line 150 has a Needle in it\r\n' >>"$root/WORK/LINES.TXT"
size=$(stat -c %s "$root/WORK/LINES.TXT")
e2e_koz_env base_env "C=$root" TZ=UTC

export LC_ALL=C.UTF-8
cells() {
    local line pad
    line=$(e2e_row "$1")
    printf -v pad '%*s' 300 ''
    line="$line$pad"
    printf '%s' "${line:$2:$3}"
}
cells_are() { [ "$(cells "$1" "$2" "${#3}")" = "$3" ]; }
wait_cells() {
    e2e_poll 10 cells_are "$1" "$2" "$3" || e2e_fail "row $1 column $2 is not \"$3\": \"$(cells "$1" "$2" "${#3}")\""
}
style_is() { [ "$(e2e_style "$1" "$2")" = "$3" ]; }
wait_style() {
    e2e_poll 10 style_is "$1" "$2" "$3" || e2e_fail "$4: cell $1,$2 is \"$(e2e_style "$1" "$2")\", not \"$3\""
}
# The number of the line on row 0 ("line n"), 0 for anything else.
top_line() {
    local n
    n=$(cells 0 0 9 | sed -n 's/^line \([0-9]*\).*/\1/p')
    echo "${n:-0}"
}
top_line_at_least() { [ "$(top_line)" -ge "$1" ]; }
status_is() { [ "$(cells 24 0 60 | sed 's/ *$//')" = "$1" ]; }
wait_status() { e2e_poll 10 status_is "$1" || e2e_fail "status line \"$(cells 24 0 60)\", not \"$1\""; }

e2e_start "${base_env[@]}" "$KOZ" 'C:\WORK'
e2e_wait_for "Files/Bytes"
e2e_send_keys Down Down
wait_style 4 3 "97 45 -" "the bar on LINES.TXT"

# Ins: the first page and the status line (0x71: blue on white).
e2e_send_keys IC
wait_cells 0 0 "line 1 "
wait_cells 23 0 "line 24 "
wait_status "LINES.TXT $size:0:+0"
wait_cells 24 72 "F1=Help"
e2e_expect "$(e2e_style 24 3)" "34 47 -" "the status line's colours"
e2e_expect "$(e2e_style 0 0)" "37 40 -" "a text row's colours"

# PgDn, Down, End, Home and the keypad - and + as a terminal sends them.
e2e_send_keys NPage
wait_cells 0 0 "line 25 "
e2e_send_keys Down
wait_cells 0 0 "line 26 "
e2e_send_keys End
wait_cells 0 0 "line 200 "
e2e_send_keys Home
wait_cells 0 0 "line 1 "
e2e_send_keys +
wait_cells 0 0 "ine 1 "
wait_status "LINES.TXT $size:1:+0"
e2e_send_keys -
wait_status "LINES.TXT $size:0:+0"

# The help window, closed by a key.
e2e_send_keys F1
e2e_wait_for "Z/O = Search / get next"
e2e_send_keys Space
e2e_wait_gone "Z/O = Search / get next"

# A search: the line of the match at the top, the match in 0x0E (yellow).
e2e_send_keys z
wait_cells 24 0 "Search for  :"
e2e_send_text "needle"
e2e_send_keys Enter
wait_cells 0 0 "line 150 has a Needle in it"
e2e_expect "$(e2e_style 0 15)" "93 40 -" "the match"
e2e_expect "$(e2e_style 0 10)" "37 40 -" "beside the match"

# The pointer resting on the status line scrolls down until it moves away.
e2e_send_keys Home
wait_cells 0 0 "line 1 "
e2e_send_raw '\033[<35;20;25M'
e2e_poll 10 top_line_at_least 5 || e2e_fail "no scrolling: row 0 is \"$(cells 0 0 20)\""
e2e_send_raw '\033[<35;20;12M'
still() {
    local before
    before=$(top_line)
    sleep 0.2
    [ "$(top_line)" = "$before" ]
}
e2e_poll 10 still || e2e_fail "the view kept moving after the pointer left the edge"
shown=$(top_line)
sleep 0.5
e2e_expect "$(top_line)" "$shown" "the view after the pointer left the edge"
[ "$shown" -lt 150 ] || e2e_fail "scrolled too far: line $shown"

# The right button leaves; its release does not reach the list as Esc.
e2e_send_raw '\033[<2;20;12M\033[<2;20;12m'
wait_cells 0 0 'C:\WORK '
wait_style 4 3 "97 45 -" "the bar on LINES.TXT after the viewer"
sleep 0.3
wait_cells 0 0 'C:\WORK '

e2e_expect "$(e2e_quit)" 0 "exit status"
echo "PASS"
