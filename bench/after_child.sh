#!/usr/bin/env bash
# What the terminal gets after a child program: Enter on a file bound to
# `true`, the pause, then the key that ends it; from that key until the list
# is drawn again, the bytes the pane receives and the time it takes, beside
# the bytes of koz's first frame (the list with the status panel, where the
# redrawn one has the letter legend). Several
# builds side by side in one run (say the one before a change and after it).
#   bench/after_child.sh [--runs N] KOZ...
# In tmux (80 x 25, TERM=tmux-256color) on a private socket; with
# build/tests/e2e/frame_check the bytes after the key are also told as cells
# written once and twice (one frame: every cell once, none twice).
root=$(cd "$(dirname "$0")/.." && pwd)
runs=7
if [ "$1" = --runs ]; then
    runs=$2
    shift 2
fi
[ $# -gt 0 ] || set -- "$root/build/koz"
FRAME_CHECK=${FRAME_CHECK:-$root/build/tests/e2e/frame_check}
source "$root/tests/e2e/lib.sh"

home="$E2E_DIR/home"
C="$E2E_DIR/C"
mkdir -p "$home" "$C" "$E2E_DIR/tmp"
for i in $(seq -w 1 70); do : >"$C/FILE$i.TXT"; done
e2e_koz_env env "C=$C" TZ=UTC
cd "$C" || exit 1
cnf="$home/.config/koz/KOZ.CNF"

now_ns() { date +%s%N; }
size_of() { stat -c %s "$1" 2>/dev/null || echo 0; }
settled() {
    local a b
    a=$(size_of "$1")
    sleep 0.3
    b=$(size_of "$1")
    [ "$a" = "$b" ] && [ "$a" != 0 ]
}
list_is_back() { [ "$(e2e_format '#{alternate_on}')" = 1 ] && e2e_screen | grep -qF "FILE60  .TXT"; }
# stats N...: "median (min-max)" of the numbers.
stats() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { printf "%s (%s-%s)", v[int((NR + 1) / 2)], v[1], v[NR] }'; }

printf '| build | bytes after the key | ms until the list is back | first frame (bytes) | cells written once / twice after the key |\n'
printf '|---|---:|---:|---:|---|\n'
for koz in "$@"; do
    rm -rf "$home/.config"
    e2e_start "${env[@]}" "$koz"
    e2e_wait_for "Files/Bytes"
    e2e_quit >/dev/null
    printf 'TXT true\0' | dd of="$cnf" bs=1 seek=937 conv=notrunc status=none

    # One frame of this screen: the first frame, from the start until quiet.
    first="$E2E_DIR/first"
    : >"$first"
    e2e_start "${env[@]}" sleep 100
    e2e_tmux pipe-pane -t e2e "cat >> $(printf '%q' "$first")"
    e2e_tmux respawn-pane -k -t e2e "exec env $(printf '%q ' KOZDRIVES="C=$C" HOME="$home" \
        XDG_CONFIG_HOME="$home/.config" COMSPEC=/bin/sh TEMP="$E2E_DIR/tmp" TZ=UTC "$koz")"
    until e2e_screen | grep -qF "FILE60  .TXT" && e2e_screen | grep -qE "[0-9]{2}:[0-9]{2}:[0-9]{2} *$"; do :; done
    sleep 0.1
    e2e_tmux pipe-pane -t e2e
    first_bytes=$(size_of "$first")
    e2e_send_keys k  # the letter legend: no clock ticking into the counts
    e2e_wait_for "Attr   B/W"

    bytes=() times=() cells=""
    for ((i = 0; i < runs; i++)); do
        e2e_send_keys Enter
        e2e_wait_for "** Press any key **"
        out="$E2E_DIR/after-$i"
        : >"$out"
        e2e_tmux pipe-pane -t e2e "cat >> $(printf '%q' "$out")"
        sleep 0.2
        start=$(now_ns)
        e2e_send_keys Space
        until list_is_back; do :; done
        times+=($((($(now_ns) - start) / 1000000)))
        e2e_poll 10 settled "$out"
        e2e_tmux pipe-pane -t e2e
        bytes+=("$(size_of "$out")")
        if [ -x "$FRAME_CHECK" ] && [ -z "$cells" ]; then
            cells=$("$FRAME_CHECK" 25 80 <"$out" | sed 's/written=\([0-9]*\) twice=\([0-9]*\).*/\1 \/ \2/')
        fi
    done
    printf '| %s | %s | %s | %s | %s |\n' "$koz" "$(stats "${bytes[@]}")" "$(stats "${times[@]}")" "$first_bytes" "${cells:-n/a}"
    e2e_quit >/dev/null
done
