#!/usr/bin/env bash
# The status panel's clock shows the second of the system clock: sampled
# half a second into each second, it reads what date reads.
source "$(dirname "$0")/lib.sh"
[ -n "$KOZ" ] || e2e_fail "KOZ is not set"

mkdir -p "$E2E_DIR/C"
export TZ=UTC
e2e_koz_env base_env "C=$E2E_DIR/C" TZ=UTC

# Sleeps until half a second into the next second.
to_half_second() {
    local ns=$((10#$(date +%N)))
    sleep "$(printf '0.%09d' $(((1500000000 - ns) % 1000000000)))"
}

e2e_start "${base_env[@]}" "$KOZ"
e2e_wait_for "Files/Bytes"
e2e_wait_for "Date/Time"
behind=0
for sample in 1 2 3 4 5 6; do
    to_half_second
    before=$(date +%T)
    shown=$(e2e_cells 21 72 8)
    after=$(date +%T)
    if [ "$shown" != "$before" ] && [ "$shown" != "$after" ]; then
        behind=$((behind + 1))
        echo "sample $sample: the clock shows $shown at $before..$after" >&2
    fi
done
[ "$behind" = 0 ] || e2e_fail "the clock missed the system clock's second in $behind of 6 samples"
e2e_expect "$(e2e_cells 20 70 10)" "$(date +%d-%m-%Y)" "the clock's date"
e2e_quit
