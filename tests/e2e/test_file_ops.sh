#!/usr/bin/env bash
# Copy and delete in a real terminal: two files marked with Space and copied
# with C (the progress bar reaches the terminal while the big one goes), then
# a tree deleted with D and Recursive twice, each checked on the disk.
source "$(dirname "$0")/lib.sh"
[ -n "$KOZ" ] || e2e_fail "KOZ is not set"

root="$E2E_DIR/C"
home="$E2E_DIR/home"
mkdir -p "$root/DEST" "$root/TREE/SUB/DEEP" "$home" "$E2E_DIR/tmp"
# Long enough to copy that the bar is sent on its way (real blocks, not holes).
head -c $((384 << 20)) /dev/zero >"$root/BIG.DAT"
printf 'small file\n' >"$root/SMALL.TXT"
(cd "$root/TREE/SUB" && seq -f 'F%05g.TXT' 1 40000 | xargs touch)
echo deep >"$root/TREE/SUB/DEEP/LAST.TXT"
echo ro >"$root/TREE/RO.TXT"
chmod 444 "$root/TREE/RO.TXT"
e2e_koz_env base_env "C=$root"

export LC_ALL=C.UTF-8  # cells are characters, not bytes
wait_row() { e2e_wait_cells "$1" 0 "$2"; }
sent="$E2E_DIR/sent"

e2e_start "${base_env[@]}" "$KOZ"
e2e_wait_for "Files/Bytes"
# DEST, TREE, then the files by extension: BIG.DAT, SMALL.TXT.
wait_row 2 "DEST            <DIR>"
wait_row 3 "TREE            <DIR>"
wait_row 4 "BIG     .DAT 393.216K"
wait_row 5 "SMALL   .TXT       11"

e2e_send_keys Down Down Space Space
wait_row 4 "BIG     ■DAT"
wait_row 5 "SMALL   ■TXT"
e2e_wait_cells 11 66 "             2"
e2e_tmux pipe-pane -o -t e2e "cat >> $(printf '%q' "$sent")"
e2e_send_keys c
e2e_wait_cells 0 0 "To : "
e2e_send_text 'dest'
e2e_send_keys Enter
# The list read again: both show what was handled.
wait_row 4 "BIG     °DAT"
wait_row 5 "SMALL   °TXT"
e2e_wait_cells 11 66 "             0"
e2e_tmux pipe-pane -t e2e
cmp -s "$root/BIG.DAT" "$root/DEST/BIG.DAT" || e2e_fail "BIG.DAT was not copied whole"
cmp -s "$root/SMALL.TXT" "$root/DEST/SMALL.TXT" || e2e_fail "SMALL.TXT was not copied whole"
# The bar went out on the status row: shaded cells, then diamonds still to do.
grep -q '▓' "$sent" || e2e_fail "no shaded cell of the progress bar reached the terminal"
grep -q '♦' "$sent" || e2e_fail "no cell still to do reached the terminal"

e2e_tmux pipe-pane -o -t e2e "cat >> $(printf '%q' "$sent.delete")"
e2e_send_keys Home Down
e2e_send_keys d
e2e_wait_for "About to delete a directory and its contents"
e2e_send_keys r
e2e_wait_for "Please choose 'Recursive' once more if you"
e2e_send_keys r
# Gone from the list and from the disk, the read-only file and the deep one too.
wait_row 3 "BIG     .DAT"
e2e_tmux pipe-pane -t e2e
[ ! -e "$root/TREE" ] || e2e_fail "TREE is still on the disk"
[ -d "$root/DEST" ] && [ -f "$root/BIG.DAT" ] || e2e_fail "the deletion went outside its tree"
grep -q 'Deleting:' "$sent.delete" || e2e_fail "the Deleting: window did not reach the terminal"

e2e_quit
status=$(e2e_wait_exit)
e2e_expect "$status" 0 "exit status"
