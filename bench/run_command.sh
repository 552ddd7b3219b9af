#!/usr/bin/env bash
# What a command run from the file list costs: Enter on a file bound to
# `true`, until the program has the terminal back and has redrawn the list,
# against `sh -c true` alone. In tmux; the cost of driving tmux (two keys and
# two screen polls, two redraws of the screen) is measured with the L key,
# which shows the names in lower case and back, and taken off.
#   bench/run_command.sh [build-dir] [rounds]
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
rounds=${2:-30}
KOZ=${KOZ:-$build/koz}
[ -x "$KOZ" ] || { echo "no koz in $build (build target koz)" >&2; exit 1; }
source "$root/tests/e2e/lib.sh"

home="$E2E_DIR/home"
C="$E2E_DIR/C"
mkdir -p "$home" "$C" "$E2E_DIR/tmp"
touch "$C/DATA.TXT"
e2e_koz_env env "C=$C"
cd "$C" || exit 1
cnf="$home/.config/koz/KOZ.CNF"

# KOZ.CNF with the binding "TXT true" in row 0 of the command bindings.
e2e_start "${env[@]}" "$KOZ"
e2e_wait_for "Files/Bytes"
e2e_quit >/dev/null
printf 'TXT true\0' | dd of="$cnf" bs=1 seek=937 conv=notrunc status=none

now_ns() { date +%s%N; }
# until_screen TEXT / until_no_screen TEXT: polls the pane without sleeping.
until_screen() { until e2e_screen | grep -qF -- "$1"; do :; done; }
until_alternate_list() {
    until [ "$(e2e_format '#{alternate_on}')" = 1 ] && e2e_screen | grep -qF "Files/Bytes"; do :; done
}

e2e_start "${env[@]}" "$KOZ" 'C:\*.TXT'
e2e_wait_for "Files/Bytes"

# Enter: the binding runs `true` and pauses; a key brings the list back.
start=$(now_ns)
for ((i = 0; i < rounds; i++)); do
    e2e_send_keys Enter
    until_screen "** Press any key **"
    e2e_send_keys Space
    until_alternate_list
done
enter_ns=$((($(now_ns) - start) / rounds))

# The same two keys, two polls and two redraws without running anything.
start=$(now_ns)
for ((i = 0; i < rounds; i++)); do
    e2e_send_keys l
    until_screen "data"
    e2e_send_keys l
    until_screen "DATA"
done
floor_ns=$((($(now_ns) - start) / rounds))

# sh -c true alone.
runs=$((rounds * 10))
start=$(now_ns)
for ((i = 0; i < runs; i++)); do sh -c true; done
sh_ns=$((($(now_ns) - start) / runs))

ms() { awk -v n="$1" 'BEGIN { printf "%.2f ms", n / 1e6 }'; }
printf '| Enter on a binding, pause, key, list redrawn | driving tmux alone (L twice) | difference | `sh -c true` |\n'
printf '|---:|---:|---:|---:|\n'
printf '| %s | %s | %s | %s |\n' "$(ms $enter_ns)" "$(ms $floor_ns)" "$(ms $((enter_ns - floor_ns)))" "$(ms $sh_ns)"
