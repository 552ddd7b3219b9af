#!/usr/bin/env bash
# What reaches the terminal: the first frame complete, clock included, in one
# write and without a blank frame; after a child program one frame of the
# screen that follows; while idle nothing but the clock; monochrome
# highlights in reverse video; terminals that cannot show a screen refused
# with a message and a line end.
source "$(dirname "$0")/lib.sh"
[ -n "$KOZ" ] || e2e_fail "KOZ is not set"
[ -n "$FRAME_CHECK" ] || e2e_fail "FRAME_CHECK is not set"
export LC_ALL=C.UTF-8

home="$E2E_DIR/home"
C="$E2E_DIR/C"
mkdir -p "$home" "$C" "$E2E_DIR/tmp"
for i in $(seq -w 1 70); do : >"$C/FILE$i.TXT"; done
e2e_koz_env base_env "C=$C" TZ=UTC
cd "$C" || exit 1
clock='[0-9][0-9]:[0-9][0-9]:[0-9][0-9]'

# frame_of FILE: "written=N twice=M clears=K" for the bytes in FILE.
frame_of() { "$FRAME_CHECK" 25 80 <"$1" | sed 's/ rows=.*//'; }

# output_settled FILE: FILE has not grown for 300 ms.
output_settled() {
    local a b
    a=$(stat -c %s "$1" 2>/dev/null || echo 0)
    sleep 0.3
    b=$(stat -c %s "$1" 2>/dev/null || echo 0)
    [ "$a" = "$b" ] && [ "$a" != 0 ]
}

# 1. The first frame: every cell once, the clock in it, in the first write.
if command -v strace >/dev/null; then
    trace="$E2E_DIR/first.trace"
    e2e_start "${base_env[@]}" strace -o "$trace" -e trace=write -s 100000 -xx "$KOZ"
    e2e_wait_for "FILE60  .TXT"
    e2e_poll 10 e2e_cells_are 2 66 "Files/Bytes" || e2e_fail "no status panel"
    first="$E2E_DIR/first.bytes"
    grep -m 1 '^write(1, ' "$trace" | sed 's/^write(1, "\(.*\)", [0-9]*) *= .*$/\1/' |
        while IFS= read -r hex; do printf '%b' "$hex"; done >"$first"
    e2e_expect "$(frame_of "$first")" "written=2000 twice=0 clears=0" "the first write is one whole frame"
    grep -aq "$clock" "$first" || e2e_fail "the first write has no clock"
    grep -aqF "Files/Bytes" "$first" || e2e_fail "the first write has no status panel"
    e2e_quit >/dev/null
else
    echo "strace is not installed: the first frame's write is not checked"
fi

# 2. After a child program: the key that ends the pause brings exactly one
# frame of the list, written over the screen once (no blank frame first).
cnf="$home/.config/koz/KOZ.CNF"
if [ ! -f "$cnf" ]; then
    e2e_start "${base_env[@]}" "$KOZ"
    e2e_wait_for "Files/Bytes"
    e2e_quit >/dev/null
fi
printf 'TXT true\0' | dd of="$cnf" bs=1 seek=937 conv=notrunc status=none
e2e_start "${base_env[@]}" "$KOZ"
e2e_wait_for "Files/Bytes"
e2e_send_keys k  # the letter legend: no clock ticks into the count
e2e_wait_for "Attr   B/W"
e2e_send_keys Enter
e2e_wait_for "** Press any key **"
after="$E2E_DIR/after.bytes"
e2e_tmux pipe-pane -o -t e2e "cat >> $(printf '%q' "$after")"
sleep 0.2
e2e_send_keys Space
e2e_wait_for "FILE60  .TXT"
e2e_poll 10 output_settled "$after" || e2e_fail "no output after the pause"
e2e_tmux pipe-pane -t e2e
e2e_expect "$(frame_of "$after")" "written=2000 twice=0 clears=0" "after the child: one whole frame"
e2e_expect "$(e2e_format '#{alternate_on}')" 1 "the alternate screen is back"

# 3. Idle with the graphics pointer: presses and drags reported, no motion
# without a button; nothing is written but the clock's time.
e2e_send_keys k  # the status panel again
e2e_wait_for "Files/Bytes"
e2e_poll 10 output_settled "$after"
e2e_expect "$(e2e_format '#{mouse_button_flag} #{mouse_all_flag}')" "1 0" "mouse modes while idle"
idle="$E2E_DIR/idle.bytes"
e2e_tmux pipe-pane -o -t e2e "cat >> $(printf '%q' "$idle")"
sleep 2.5
e2e_tmux pipe-pane -t e2e
cells=$("$FRAME_CHECK" 25 80 <"$idle")
[[ $cells =~ rows=21-21\ cols=(7[2-9])-(7[2-9])$ ]] || e2e_fail "idle output is not only the clock's time: $cells"
e2e_quit >/dev/null
# The block pointer (pointer_type 0) follows the mouse: every move is reported.
printf '\0\0' | dd of="$cnf" bs=1 seek=8330 conv=notrunc status=none
e2e_start "${base_env[@]}" "$KOZ"
e2e_wait_for "Files/Bytes"
e2e_expect "$(e2e_format '#{mouse_button_flag} #{mouse_all_flag}')" "0 1" "mouse modes with the block pointer"
e2e_quit >/dev/null
printf '\1\0' | dd of="$cnf" bs=1 seek=8330 conv=notrunc status=none

# 4. Monochrome: the highlights are reverse video, what they stand on is not.
# check_reverse ROW COL ROW2 COL2 WHAT: ROW,COL is reverse, ROW2,COL2 is not.
check_reverse() {
    case $(e2e_style "$1" "$2") in
        *reverse) ;;
        *) e2e_fail "$5: the highlight at $1,$2 is \"$(e2e_style "$1" "$2")\", not reverse" ;;
    esac
    case $(e2e_style "$3" "$4") in
        *reverse) e2e_fail "$5: the cell at $3,$4 around the highlight is reverse too" ;;
    esac
}
for way in "-m tmux-256color" "none vt100"; do
    set -- $way
    option=$1 term=$2
    args=()
    [ "$option" = none ] || args=("$option")
    e2e_start -t "$term" "${base_env[@]}" "$KOZ" "${args[@]}"
    e2e_wait_for "FILE60  .TXT"
    check_reverse 2 3 3 3 "$term $option: the list bar"
    e2e_send_keys F7
    e2e_wait_for "Select drive"
    # The drive list at its slot: A: to E: four a row, the bar on A:.
    row=$(e2e_screen | grep -n "A:" | head -n 1 | cut -d: -f1)
    col=$(e2e_row $((row - 1)) | sed 's/A:.*//' | wc -m)
    check_reverse $((row - 1)) $((col - 1)) $((row - 1)) $((col + 3)) "$term $option: the drive list's bar"
    e2e_send_keys Escape
    e2e_wait_gone "Select drive"
    e2e_send_keys M-q
    e2e_wait_for "Quit KOZ ?"
    row=$(e2e_screen | grep -n " No " | head -n 1 | cut -d: -f1)
    line=$(e2e_row $((row - 1)))
    no=${line%% No *}
    yes=${line%% Yes *}
    check_reverse $((row - 1)) $((${#no} + 1)) $((row - 1)) $((${#yes} + 2)) "$term $option: the highlighted button"
    e2e_send_keys Y
    e2e_wait_exit >/dev/null
done

# 5. Terminals that cannot show a screen: the message, a line end, exit 255.
for term in no-such-terminal dumb; do
    e2e_start "${base_env[@]}" env TERM="$term" sh -c '"$0"; echo "[status $?]"; exec sleep 100' "$KOZ"
    e2e_wait_for "[status 255]"
    e2e_screen | grep -q "^cannot use terminal type $term$" ||
        e2e_fail "TERM=$term: the message is not a line of its own"
    e2e_screen | grep -q '^\[status 255\]' || e2e_fail "TERM=$term: no line end after the message"
done
echo "PASS"
