#!/usr/bin/env bash
# Form merge and the in-place edit in a real terminal: D lays the form over
# the records; Ctrl-Up and Ctrl-Down (as tmux sends them and as xterm does)
# move it; Alt-F3 (both ways) edits the top line, written with Enter or
# dropped with Esc; the file keeps its length and changes only where edited.
source "$(dirname "$0")/lib.sh"
[ -n "$KOZ" ] || e2e_fail "KOZ is not set"

root="$E2E_DIR/C"
home="$E2E_DIR/home"
mkdir -p "$root" "$home" "$E2E_DIR/tmp"
for i in $(seq 1 10); do printf 'record %d\r\n' "$i"; done >"$root/DATA.TXT"
printf '            form 1\r\n            form 2\r\n            form 3\r\n' >"$root/DATA.frm"
cp "$root/DATA.TXT" "$E2E_DIR/before"
size=$(stat -c %s "$root/DATA.TXT")
e2e_koz_env base_env "C=$root" TZ=UTC

export LC_ALL=C.UTF-8
row0_is() { [ "$(e2e_row 0 | sed 's/ *$//')" = "$1" ]; }
wait_row0() { e2e_poll 10 row0_is "$1" || e2e_fail "row 0 is \"$(e2e_row 0)\", not \"$1\""; }

e2e_start "${base_env[@]}" "$KOZ" 'C:\*.TXT'
e2e_wait_for "Files/Bytes"
e2e_send_keys IC
wait_row0 "record 1"
e2e_send_keys d
wait_row0 "record 1    form 1"

# Ctrl-Up and Ctrl-Down as tmux sends them, then as xterm does.
e2e_send_keys C-Up
wait_row0 "record 1    form 2"
e2e_send_keys C-Down
wait_row0 "record 1    form 1"
e2e_send_raw '\033[1;5A'
wait_row0 "record 1    form 2"
e2e_send_raw '\033[1;5B'
wait_row0 "record 1    form 1"

# Alt-F3 as tmux sends it: edit, Enter, Enter writes.
e2e_send_keys M-F3
e2e_wait_for "Edit de tekst en druk op enter"
wait_row0 "record 1"  # the edit turned form merge off
e2e_send_text "R"
e2e_send_keys Enter
e2e_wait_for "Druk op enter om de wijziging aan te brengen of druk op escape"
e2e_send_keys Enter
wait_row0 "Record 1"
e2e_wait_for "DATA.TXT $size:0:+0"  # the same length
sed '1s/^r/R/' "$E2E_DIR/before" >"$E2E_DIR/expected"
cmp "$root/DATA.TXT" "$E2E_DIR/expected" || e2e_fail "the file is not the edited one"

# Alt-F3 as xterm sends it; Esc at the second prompt drops the change.
e2e_send_raw '\033[1;3R'
e2e_wait_for "Edit de tekst en druk op enter"
e2e_send_text "Q"
e2e_send_keys Enter
e2e_wait_for "Druk op enter om de wijziging"
e2e_send_keys Escape
e2e_wait_gone "Druk op enter om de wijziging"
wait_row0 "Record 1"
cmp "$root/DATA.TXT" "$E2E_DIR/expected" || e2e_fail "Esc changed the file"

e2e_send_keys q
e2e_wait_for "Files/Bytes"
e2e_expect "$(e2e_quit)" 0 "exit status"
echo "PASS"
