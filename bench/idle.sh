#!/usr/bin/env bash
# Waiting for a key: how often the program wakes up and what it sends to the
# terminal while nothing happens, with the graphics pointer (the default), on
# the file list with its clock; and whether the terminal is asked for every
# move of the mouse (mode 1003: over ssh a packet per move). Side by side with
# mc in one run; several koz builds may be given (before and after a change).
#   bench/idle.sh [--seconds N] [--runs N] KOZ...
# Wake-ups are the program's waits for input (poll, select and the like) that
# strace sees returning, looks without waiting left out; bytes are what tmux's
# pipe-pane gets. Needs tmux,
# strace and mc (without mc its column is left out).
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=10 runs=5
while [ $# -gt 0 ]; do
    case $1 in
        --seconds) seconds=$2; shift 2 ;;
        --runs) runs=$2; shift 2 ;;
        *) break ;;
    esac
done
[ $# -gt 0 ] || set -- "$root/build/koz"
command -v strace >/dev/null || { echo "strace is needed" >&2; exit 1; }
source "$root/tests/e2e/lib.sh"

home="$E2E_DIR/home"
C="$E2E_DIR/C"
mkdir -p "$home" "$C" "$E2E_DIR/tmp"
for i in $(seq -w 1 1000); do : >"$C/f00$i.txt"; done
cd "$C" || exit 1

size_of() { stat -c %s "$1" 2>/dev/null || echo 0; }
stats() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { printf "%s (%s-%s)", v[int((NR + 1) / 2)], v[1], v[NR] }'; }

# measure NAME COMMAND READY-TEXT: one run; prints "<wake-ups> <bytes> <modes>".
measure() {
    local trace="$E2E_DIR/trace" out="$E2E_DIR/out" pid
    e2e_start sleep 100000
    e2e_tmux respawn-pane -k -t e2e "$2"
    e2e_wait_for "$3"
    sleep 1.5  # past the start and its first clock tick
    pid=$(e2e_format '#{pane_pid}')
    : >"$out"
    e2e_tmux pipe-pane -t e2e "cat >> $(printf '%q' "$out")"
    rm -f "$trace"
    timeout -s INT "$seconds" strace -q -p "$pid" -o "$trace" \
        -e trace=poll,ppoll,select,pselect6,epoll_wait,epoll_pwait,epoll_pwait2 2>/dev/null
    e2e_tmux pipe-pane -t e2e
    local wakes
    # A wait that returned; a look at what is already there (timeout 0) is no wake-up.
    wakes=$(grep -E '^(poll|ppoll|select|pselect6|epoll_wait|epoll_pwait2?)\(.*= [0-9]+' "$trace" |
        grep -cvE ', 0\) += |\{tv_sec=0, tv_[un]sec=0\}')
    echo "$wakes $(size_of "$out") $(e2e_format '#{mouse_button_flag}/#{mouse_all_flag}')"
    e2e_tmux kill-server
}

printf 'Idle for %s s on a list of 1 000 files, 80 x 25, TERM=tmux-256color; %s runs, median (min-max)\n\n' "$seconds" "$runs"
printf '| program | wake-ups a second | bytes a second | mouse modes 1002/1003 |\n|---|---:|---:|---|\n'
report() {
    local name=$1 command=$2 ready=$3 i wakes=() bytes=() modes=""
    for ((i = 0; i < runs; i++)); do
        set -- $(measure "$name" "$command" "$ready")
        wakes+=("$(awk -v n="$1" -v s="$seconds" 'BEGIN { printf "%.1f", n / s }')")
        bytes+=("$(awk -v n="$2" -v s="$seconds" 'BEGIN { printf "%.1f", n / s }')")
        modes=$3
    done
    printf '| %s | %s | %s | %s |\n' "$name" "$(stats "${wakes[@]}")" "$(stats "${bytes[@]}")" "$modes"
}
for koz in "$@"; do
    report "koz $koz" "exec env KOZDRIVES=C=$C HOME=$home XDG_CONFIG_HOME=$home/.config COMSPEC=/bin/sh TEMP=$E2E_DIR/tmp $koz" "Files/Bytes"
done
if command -v mc >/dev/null; then
    report "mc -u" "exec env HOME=$home mc -u" "10Quit"
fi
