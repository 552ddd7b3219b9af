#!/usr/bin/env bash
# Reading a directory: KOZ's find first / find next against `ls -f -l` on
# directories of the same names, in one run: wall time per read, median, min
# and max of the runs, and ns per entry of the median.
# Usage: bench/ls_compare.sh [build-dir] [other-build-dir]
#   other-build-dir: a build of another commit (before a change) whose
#   bench_find runs beside this one's.
# SIZES (default "1499 100000"), RUNS (default 7).
set -euo pipefail

build=${1:-build}
before=${2:-}
runs=${RUNS:-7}
read -r -a sizes <<< "${SIZES:-1499 100000}"
for b in "$build" ${before:+"$before"}; do
    if [[ ! -x $b/bench/bench_find ]]; then
        echo "no $b/bench/bench_find: build the target bench_find first" >&2
        exit 1
    fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/koz-ls-compare-XXXXXX")
trap 'rm -rf "$work"' EXIT

# The names and contents bench_find makes too: entry000000.txt..., one byte each.
make_folder() {
    local dir=$1 n=$2
    mkdir -p "$dir"
    (cd "$dir" && seq -f 'entry%06g.txt' 0 $((n - 1)) | xargs sh -c 'for f; do printf x > "$f"; done' sh)
}

# "median min max" in ms of a list of ns values.
stats() {
    sort -n | awk '{ v[NR] = $1 } END {
        m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf "%.1f %.1f %.1f\n", m / 1e6, v[1] / 1e6, v[NR] / 1e6 }'
}

# Wall times of ls -f -l, one per run, in ns.
time_ls() {
    local dir=$1
    ls -f -l "$dir" > /dev/null  # warm the caches as bench_find's first run does
    for ((i = 0; i < runs; i++)); do
        local start end
        start=$(date +%s%N)
        ls -f -l "$dir" > /dev/null
        end=$(date +%s%N)
        echo $((end - start))
    done
}

# Wall times of bench_find's repetitions for one size, in ns.
time_koz() {
    local bench=$1 n=$2
    "$bench" --benchmark_filter="read_directory/$n/" --benchmark_repetitions="$runs" \
        --benchmark_format=csv 2> /dev/null |
        awk -F, -v name="\"read_directory/$n/real_time\"" '$1 == name {
            unit = $5; gsub(/"/, "", unit)
            scale = unit == "us" ? 1e3 : unit == "ms" ? 1e6 : unit == "s" ? 1e9 : 1
            printf "%.0f\n", $3 * scale }'
}

row() {  # label n "median min max"
    read -r med lo hi <<< "$3"
    printf '%-22s %9s %10s %10s %10s %12.0f\n' "$1" "$2" "$med" "$lo" "$hi" "$(awk -v m="$med" -v n="$2" 'BEGIN { print m * 1e6 / n }')"
}

printf '%-22s %9s %10s %10s %10s %12s\n' what entries 'median ms' 'min ms' 'max ms' 'ns/entry'
for n in "${sizes[@]}"; do
    make_folder "$work/$n" "$n"
    row "koz" "$n" "$(time_koz "$build/bench/bench_find" "$n" | stats)"
    [[ -n $before ]] && row "koz before" "$n" "$(time_koz "$before/bench/bench_find" "$n" | stats)"
    row "ls -f -l" "$n" "$(time_ls "$work/$n" | stats)"
    rm -rf "${work:?}/$n"
done
