#!/usr/bin/env bash
# The settings pages (U) and the pointer choice (G) in a real terminal: the
# pages through resizes of the window; a colour and the line layout changed
# through the pages show at once and again after a restart, read from
# KOZ.CNF; the block pointer chosen with G follows the mouse from the next
# start.
source "$(dirname "$0")/lib.sh"
[ -n "$KOZ" ] || e2e_fail "KOZ is not set"

root="$E2E_DIR/C"
home="$E2E_DIR/home"
mkdir -p "$root" "$home" "$E2E_DIR/tmp"
printf x >"$root/README.TXT"
e2e_koz_env base_env "C=$root"
export LC_ALL=C.UTF-8  # cells are characters, not bytes

# A file entry in the Files colour 30 (0x1E): bright yellow on blue; the
# layout NA13SI9 gives columns of 23.
new_look() {
    e2e_wait_cells 2 0 "README.TXT           1│"
    e2e_expect "$(e2e_style 3 5)" "93 44 -" "the Files colour"
}

e2e_start -x 80 -y 24 "${base_env[@]}" "$KOZ"
e2e_wait_for "Files/Bytes"
e2e_send_keys u
e2e_wait_for "[ General ]"
e2e_wait_for "[ Color Values]"
# The window made smaller and larger with the pages open: page G moves up to
# fit, the file screen below follows each size at once, the page takes keys.
e2e_resize 80 21
e2e_wait_cells 13 1 "[ General ]"
e2e_wait_cells 20 78 "──"
e2e_resize 100 30
e2e_wait_cells 2 86 "Files/Bytes"
e2e_wait_cells 29 85 "┴"
e2e_wait_cells 13 1 "[ General ]"
e2e_resize 80 24
e2e_wait_cells 23 65 "┴"
e2e_send_text "30"
e2e_send_keys PageDown
e2e_wait_for "[ Line Layout ]"
e2e_send_keys C-End
e2e_send_text "NA13SI9"
e2e_send_keys PageDown
e2e_wait_for "[ User Macro's ]"
e2e_send_keys Escape
e2e_wait_gone "[ User Macro's ]"
new_look

# G: the block pointer, from the next start on.
e2e_send_keys g
e2e_wait_for "Choose now between"
e2e_send_keys b
e2e_wait_gone "Choose now between"
e2e_quit
e2e_expect "$(e2e_wait_exit)" 0 "exit status"

e2e_start -x 80 -y 24 "${base_env[@]}" "$KOZ"
e2e_wait_for "Files/Bytes"
new_look
# The pointer reported at row 10, column 30: that cell in reverse colours
# (0xE1: blue on bright yellow), and motion is asked of the terminal.
e2e_send_raw '\033[<35;31;11M'
style_is() { [ "$(e2e_style 10 30)" = "$1" ]; }
e2e_poll 10 style_is "34 103 -" || e2e_fail "the block pointer: \"$(e2e_style 10 30)\""
e2e_expect "$(e2e_style 10 29)" "93 44 -" "the cell beside the pointer"
e2e_expect "$(e2e_format '#{mouse_any_flag}')" 1 "motion reports"
e2e_quit
e2e_expect "$(e2e_wait_exit)" 0 "exit status"
echo "PASS"
