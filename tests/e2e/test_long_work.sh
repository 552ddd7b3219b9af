#!/usr/bin/env bash
# Long work stopped in a real terminal, each checked on the disk:
#   - three marked files copied, the last one 4 GiB: Esc in the middle of it;
#     the two done stay, no part of the big one is left;
#   - a tree copied with C: the report window names the file under way, the
#     right button stops it;
#   - a tree of 30 000 files deleted recursively: Esc stops it, what it had
#     not reached stays.
# The work is caught while it runs (its file open in the destination, its
# first folders gone): koz is held still there, sent the key, and let go on,
# so the key always arrives in the middle of the work however fast the disk.
source "$(dirname "$0")/lib.sh"
[ -n "$KOZ" ] || e2e_fail "KOZ is not set"

root="$E2E_DIR/C"
mkdir -p "$root/DEST" "$root/TREE" "$root/KEEP"
# The big one: 4 GiB, its first GiB real blocks (the copy takes a while),
# the rest a hole. The small ones sort before it (extension AAA < DAT).
head -c $((1 << 30)) /dev/zero >"$root/BIG.DAT"
truncate -s 4G "$root/BIG.DAT"
printf 'first\n' >"$root/A.AAA"
printf 'second\n' >"$root/B.AAA"
head -c $((1 << 30)) /dev/zero >"$root/TREE/HUGE.DAT"
mkdir -p "$root/TREE/SUB"
printf 'below\n' >"$root/TREE/SUB/NOTE.TXT"
mkdir "$root/WIDE"
for i in $(seq -w 1 300); do
    mkdir "$root/WIDE/D$i"
    (cd "$root/WIDE/D$i" && seq -f 'F%03g' 1 100 | xargs touch)
done
printf 'keep\n' >"$root/KEEP/K.TXT"
e2e_koz_env base_env "C=$root"
export LC_ALL=C.UTF-8

# hold_when CONDITION...: polls until CONDITION holds, then stops koz there.
hold_when() {
    local i
    for i in $(seq 1 100000); do
        if "$@"; then
            kill -STOP "$pid"
            return 0
        fi
    done
    e2e_fail "the work was never caught under way"
}
# A file of koz's open in a folder: the copy under way.
writes_into() { ls -l "/proc/$pid/fd" 2>/dev/null | grep -qF -- " -> $1"; }
big_under_way() { [ -f "$root/DEST/A.AAA" ] && [ -f "$root/DEST/B.AAA" ] && writes_into "$root/DEST/"; }
folders_gone() {
    local left=("$root/WIDE"/*)
    [ "${#left[@]}" -lt 295 ]
}
no_partial_in() {
    ! find "$1" -name '*koz-partial*' | grep -q . || e2e_fail "a partial file was left in $1"
}

e2e_start "${base_env[@]}" "$KOZ"
e2e_wait_for "Files/Bytes"
pid=$(e2e_pid)
# DEST KEEP TREE WIDE, then A.AAA B.AAA BIG.DAT.
e2e_wait_cells 6 0 "A       .AAA"
e2e_wait_cells 8 0 "BIG     .DAT"

# 1. Three files marked, Esc in the middle of the big one.
e2e_send_keys F10
e2e_wait_cells 11 66 "             3"
e2e_send_keys c
e2e_wait_cells 0 0 "To : "
e2e_send_text 'dest'
e2e_send_keys Enter
hold_when big_under_way
e2e_send_keys Escape
kill -CONT "$pid"
e2e_wait_for "Copy stopped"
e2e_expect "$(cat "$root/DEST/A.AAA")" "first" "the first file done"
e2e_expect "$(cat "$root/DEST/B.AAA")" "second" "the second file done"
[ ! -e "$root/DEST/BIG.DAT" ] || e2e_fail "a part of the 4 GiB file was left under its name"
no_partial_in "$root/DEST"
e2e_expect "$(stat -c %s "$root/BIG.DAT")" $((4 << 30)) "the source's size"
e2e_send_keys x
# The list read again: all three remembered for F4.
e2e_wait_cells 6 0 "A       °AAA"
e2e_wait_cells 8 0 "BIG     °DAT"
e2e_wait_cells 11 66 "             0"
# Nothing of the big copy is left in koz either.
writes_into "$root/DEST/" && e2e_fail "the stopped copy's file is still open"

# 2. A tree copied: the file under way named in the report window; the
#    right button stops it.
e2e_send_keys Home Down Down  # TREE
e2e_send_keys c
e2e_wait_cells 0 0 "To : dest"
e2e_send_keys Enter
e2e_wait_for "Copying:"
hold_when writes_into "$root/DEST/TREE/"
e2e_screen_has 'TREE\HUGE.DAT' || e2e_fail "the file under way is not named"
e2e_send_raw '\033[<2;30;12M\033[<2;30;12m'  # the right button, pressed and let go
kill -CONT "$pid"
e2e_wait_for "Copy stopped"
[ ! -e "$root/DEST/TREE/HUGE.DAT" ] || e2e_fail "a part of the tree's file was left"
no_partial_in "$root/DEST/TREE"
e2e_expect "$(stat -c %s "$root/TREE/HUGE.DAT")" $((1 << 30)) "the tree's source"
e2e_send_keys x
e2e_wait_gone "Copy stopped"

# 3. A wide tree deleted, Esc when the first folders are gone.
e2e_send_keys Home Down Down Down  # WIDE
e2e_send_keys d
e2e_wait_for "About to delete a directory and its contents"
e2e_send_keys r
e2e_wait_for "Please choose 'Recursive' once more if you"
e2e_send_keys r
hold_when folders_gone
e2e_send_keys Escape
kill -CONT "$pid"
e2e_wait_for "Delete stopped"
left=$(find "$root/WIDE" -type f | wc -l)
[ "$left" -gt 0 ] && [ "$left" -lt 30000 ] || e2e_fail "the deletion did not stop half way: $left files left"
e2e_expect "$(cat "$root/KEEP/K.TXT")" "keep" "outside the tree"
e2e_send_keys x
e2e_wait_gone "Delete stopped"

e2e_quit
status=$(e2e_wait_exit)
e2e_expect "$status" 0 "exit status"
