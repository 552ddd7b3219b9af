#!/usr/bin/env bash
# How long a lone Esc takes to act, for several waits for the rest of a
# sequence (ESCDELAY): Esc in C:\ until the quit dialog shows, in tmux
# (escape-time 0), each round a fresh press; median (min-max) in ms. Also
# which splits of a key still make one key: ESC, a pause, "[B" (Down) in a
# folder, where a lone Esc would go up instead.
#   bench/esc_wait.sh [--rounds N] [KOZ] [WAIT_MS...]
root=$(cd "$(dirname "$0")/.." && pwd)
rounds=9
if [ "$1" = --rounds ]; then
    rounds=$2
    shift 2
fi
koz=${1:-$root/build/koz}
shift
waits=("$@")
[ ${#waits[@]} -gt 0 ] || waits=(25 50 100 150 200 300)
source "$root/tests/e2e/lib.sh"

C="$E2E_DIR/C"
mkdir -p "$C/SUB"
: >"$C/SUB/A.TXT"
: >"$C/SUB/B.TXT"
now_ms() { echo $(($(date +%s%N) / 1000000)); }
stats() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { printf "%s (%s-%s)", v[int((NR + 1) / 2)], v[1], v[NR] }'; }

printf '| ESCDELAY | Esc to the quit dialog (ms) | ESC ... [B split by 40 / 80 / 120 / 160 / 250 ms |\n'
printf '|---:|---:|---|\n'
for wait in "${waits[@]}"; do
    e2e_koz_env env "C=$C" "ESCDELAY=$wait"
    e2e_start "${env[@]}" "$koz"
    e2e_wait_for "Files/Bytes"
    times=()
    for _ in $(seq "$rounds"); do
        start=$(now_ms)
        e2e_tmux send-keys -t e2e Escape
        until e2e_screen_has "Quit KOZ ?"; do :; done
        times+=($(($(now_ms) - start)))
        e2e_send_keys n
        e2e_wait_gone "Quit KOZ ?"
    done
    splits=""
    for gap in 40 80 120 160 250; do
        # In SUB a Down stays there; a lone Esc goes up to C:\ (and the
        # loose "[B" are '[' and the B key, black and white, harmless here).
        e2e_send_keys Enter
        e2e_wait_for "A       .TXT"
        e2e_send_hex 1b
        sleep "0.$(printf '%03d' "$gap")"
        e2e_send_hex 5b 42
        sleep 0.5
        if e2e_screen_has "A       .TXT"; then
            splits+=" one key"
            e2e_send_keys Escape
            e2e_wait_gone "A       .TXT"
        else
            splits+=" apart"
        fi
    done
    printf '| %s | %s |%s |\n' "$wait" "$(stats "${times[@]}")" "$splits"
    e2e_quit >/dev/null
done
