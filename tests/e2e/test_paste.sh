#!/usr/bin/env bash
# A paste in a real terminal (tmux's paste-buffer -p brackets it, as koz
# asks): text in the command line's field, nothing on the file list; a
# terminal that does not bracket it types it as keys, as before.
source "$(dirname "$0")/lib.sh"
[ -n "$KOZ" ] || e2e_fail "KOZ is not set"
export LC_ALL=C.UTF-8

C="$E2E_DIR/C"
mkdir -p "$C"
echo keep >"$C/X"
e2e_koz_env env "C=$C"
cd "$C" || exit 1

paste() {  # paste TEXT [-p]: tmux's buffer pasted into the pane
    e2e_tmux set-buffer -b koz -- "$1" || e2e_fail "set-buffer"
    e2e_tmux paste-buffer -b koz "${@:2}" -t e2e || e2e_fail "paste-buffer"
}

e2e_start "${env[@]}" "$KOZ"
e2e_wait_for "Files/Bytes"
e2e_send_keys k  # the letter legend: nothing on the screen changes by itself
e2e_wait_for "UsrCfg moVe"

# The command line: the lines joined by blanks in the field; nothing runs
# until Enter is typed.
e2e_send_keys o
e2e_wait_cells 0 0 "      "
paste $'echo one\ntwo\tthree\n' -p
e2e_wait_cells 0 0 "echo one two three "
sleep 0.5
e2e_screen_lacks "** Press any key **" || e2e_fail "the paste ran the command"
e2e_cells_are 0 0 "echo one two three  " || e2e_fail "the prompt changed: $(e2e_row 0)"
e2e_send_keys Enter
e2e_wait_for "** Press any key **"
e2e_screen_has "one two three" || e2e_fail "the line did not run as pasted"
e2e_send_keys Space
e2e_wait_for "UsrCfg moVe"

# The file list: a paste full of command letters and line ends does nothing.
before=$(e2e_screen)
paste $'rm -rf x\nqy\nDJ\r' -p
sleep 0.7
e2e_expect "$(e2e_screen)" "$before" "the file list after a paste"
[ "$(cat "$C/X")" = keep ] || e2e_fail "the paste changed a file"

# Not bracketed (the terminal's own paste without the markers): keys.
paste q
e2e_wait_for "Quit KOZ ?"
e2e_send_keys Y
e2e_expect "$(e2e_wait_exit)" 0 "exit status"
echo "PASS"
