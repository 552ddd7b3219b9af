#!/usr/bin/env bash
# Bytes the terminal backend writes for an unchanged screen, one changed cell
# and a redraw of every cell, at 80 x 25 and 132 x 50 (keytest --bench in
# tmux, the pane's output counted through pipe-pane).
#   bench/term_bytes.sh [build-dir]
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
KEYTEST=${KEYTEST:-$build/tests/e2e/keytest}
[ -x "$KEYTEST" ] || { echo "no keytest in $build (build target keytest)" >&2; exit 1; }
source "$root/tests/e2e/lib.sh"

out="$E2E_DIR/pane.out"

size_of() { stat -c %s "$out" 2>/dev/null || echo 0; }

# settled: the output file has not grown for 300 ms.
settled() {
    local a b
    a=$(size_of)
    sleep 0.3
    b=$(size_of)
    [ "$a" = "$b" ]
}

# measure KEY: bytes written for the action of KEY ('u', 'n' or 'r').
measure() {
    local before after
    e2e_poll 10 settled
    before=$(size_of)
    e2e_send_keys "$1"
    e2e_wait_line "$log" "DONE $1"
    e2e_poll 10 settled
    after=$(size_of)
    echo $((after - before))
}

printf '| screen | unchanged | one cell changed | every cell changed |\n'
printf '|-------:|----------:|-----------------:|-------------------:|\n'
for size in "80 25" "132 50"; do
    set -- $size
    log="$E2E_DIR/bench-$1.log"
    : >"$out"
    e2e_start -x "$1" -y "$2" "$KEYTEST" --bench --log "$log" --timeout 300
    e2e_wait_line "$log" READY
    e2e_tmux pipe-pane -o -t e2e "cat >> $(printf '%q' "$out")"
    unchanged=$(measure u)
    one=$(measure n)
    all=$(measure r)
    printf '| %s x %s | %s bytes | %s bytes | %s bytes |\n' "$1" "$2" "$unchanged" "$one" "$all"
    e2e_send_keys q q
    e2e_wait_exit >/dev/null
done
