#!/usr/bin/env bash
# Names with characters that CP437 lacks, in a real terminal: Cyrillic,
# Polish and CJK names show as themselves in the list and the title row, in
# the columns their fields give them, and a wide name the viewer opens shows
# in its status line.
source "$(dirname "$0")/lib.sh"
[ -n "$KOZ" ] || e2e_fail "KOZ is not set"
export LC_ALL=C.UTF-8  # cells are characters, not bytes

root="$E2E_DIR/C"
mkdir -p "$root/Дом/Żółw"
printf 'abc' >"$root/Дом/日本語.txt"
printf 'hello' >"$root/Дом/Привет.txt"
e2e_koz_env base_env "C=$root" LC_ALL=C.UTF-8

e2e_start "${base_env[@]}" "$KOZ" 'C:\'
e2e_wait_for "Files/Bytes"
e2e_send_keys Enter  # Дом, the root's only entry
e2e_wait_cells 0 0 'C:\Дом '
# ".", "..", Żółw, then 日本語.txt ("???.txt") before Привет.txt ("??????.txt").
e2e_wait_cells 4 0 "Żółw            <DIR>│"
e2e_wait_cells 5 0 "日本語  .txt        3│"
e2e_wait_cells 6 0 "Привет  .txt        5│"
# The width of 13: the same names in their 12 columns.
e2e_send_keys w w w
e2e_wait_cells 5 0 "日本語  .txt│"
e2e_wait_cells 6 0 "Привет  .txt│"
# The viewer's status line names the file as itself.
e2e_send_keys Down Down Down
e2e_poll 10 eval '[ "$(e2e_style 5 1)" = "97 45 -" ]' || e2e_fail "the bar did not reach 日本語.txt"
e2e_send_keys IC
e2e_wait_cells 24 0 "日本語.txt 3:0:+0"
e2e_send_keys Escape
e2e_wait_for "Files/Bytes"
e2e_expect "$(e2e_quit)" 0 "exit status"
