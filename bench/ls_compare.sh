#!/usr/bin/env bash
# Reading a directory: KOZ's find first / find next against `ls -f -l` on
# directories of the same names (1 499 and 100 000 entries), in ns per entry.
# Usage: bench/ls_compare.sh [build-dir]   (bench_find must be built there)
set -euo pipefail

build=${1:-build}
bench="$build/bench/bench_find"
if [[ ! -x $bench ]]; then
    echo "no $bench: build the target bench_find first" >&2
    exit 1
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/koz-ls-compare-XXXXXX")
trap 'rm -rf "$work"' EXIT

sizes=(1499 100000)
# The names and contents bench_find makes too: entry000000.txt..., one byte each.
make_folder() {
    local dir=$1 n=$2
    mkdir -p "$dir"
    (cd "$dir" && seq -f 'entry%06g.txt' 0 $((n - 1)) | xargs sh -c 'for f; do printf x > "$f"; done' sh)
}

# Mean wall time of one `ls -f -l` run in ns (output to /dev/null).
time_ls() {
    local dir=$1 runs=$2
    if command -v hyperfine > /dev/null; then
        hyperfine -N --warmup 2 --runs "$runs" --export-csv "$work/h.csv" "ls -f -l $dir" > /dev/null
        awk -F, 'NR == 2 { printf "%d\n", $2 * 1e9 }' "$work/h.csv"
        return
    fi
    ls -f -l "$dir" > /dev/null
    local start end
    start=$(date +%s%N)
    for ((i = 0; i < runs; i++)); do ls -f -l "$dir" > /dev/null; done
    end=$(date +%s%N)
    echo $(((end - start) / runs))
}

mkdir "$work/empty"
base=$(time_ls "$work/empty" 50)  # starting ls itself

declare -A ls_ns
for n in "${sizes[@]}"; do
    make_folder "$work/$n" "$n"
    runs=$((n > 10000 ? 5 : 50))
    ls_ns[$n]=$(time_ls "$work/$n" "$runs")
done

csv=$("$bench" --benchmark_format=csv 2> /dev/null)

printf '%-10s %18s %18s %26s\n' entries 'koz ns/entry' 'ls ns/entry' 'ls ns/entry (start-up off)'
for n in "${sizes[@]}"; do
    koz=$(awk -F, -v name="\"read_directory/$n\"" '$1 == name {
        unit = $5; gsub(/"/, "", unit)
        scale = unit == "us" ? 1e3 : unit == "ms" ? 1e6 : unit == "s" ? 1e9 : 1
        printf "%.0f", $3 * scale / n }' n="$n" <<< "$csv")
    ls_entry=$(awk -v t="${ls_ns[$n]}" -v n="$n" 'BEGIN { printf "%.0f", t / n }')
    ls_net=$(awk -v t="${ls_ns[$n]}" -v b="$base" -v n="$n" 'BEGIN { printf "%.0f", (t - b) / n }')
    printf '%-10s %18s %18s %26s\n' "$n" "$koz" "$ls_entry" "$ls_net"
done
