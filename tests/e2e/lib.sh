# End-to-end harness: a program in a real terminal (tmux on a private socket).
#
#   source "$(dirname "$0")/lib.sh"
#   e2e_start -x 80 -y 25 "$KOZ" -m
#   e2e_wait_for "Quit KOZ"
#   e2e_send_keys Escape q
#   status=$(e2e_wait_exit)
#
# Every tmux server is started on its own socket (koz-e2e-<pid>-<n>, in the
# script's temporary folder) and only those servers are killed, on exit of the
# test script, which removes the folder with the sockets. Nothing sleeps and
# hopes: every wait polls until its condition holds or its timeout passes.
# Functions that check something call e2e_fail (message, screen, exit 1).

E2E_LIB_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
E2E_PYTHON=/usr/bin/python3  # Debian's, where python3-pyte goes
[ -x "$E2E_PYTHON" ] || E2E_PYTHON=python3
E2E_TIMEOUT=${E2E_TIMEOUT:-30}   # seconds for every wait unless told otherwise
E2E_ESC_GAP=${E2E_ESC_GAP:-0.3}  # pause after Escape so it does not read as Alt
E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/koz-e2e.XXXXXX")
# The servers' sockets live in that folder too, so none is left behind.
export TMUX_TMPDIR="$E2E_DIR"
E2E_SERVERS=()
E2E_COUNT=0
E2E_SOCKET=""
E2E_KEEP=0
E2E_PANE_PID=""
unset TMUX TMUX_PANE

# e2e_cleanup: kills the tmux servers this script started and removes its
# temporary folder. Runs on exit by itself.
e2e_cleanup() {
    local s
    for s in "${E2E_SERVERS[@]}"; do
        tmux -L "$s" kill-server >/dev/null 2>&1
    done
    rm -rf "$E2E_DIR"
}
trap e2e_cleanup EXIT

# e2e_koz_env NAME DRIVES [VAR=VALUE...]: fills the array NAME with the -e
# options of e2e_start that give koz its drive table (KOZDRIVES=DRIVES), a
# home folder ($home, made here), its KOZ.CNF folder, the interpreter, a
# temporary folder and the further variables given.
e2e_koz_env() {
    local -n options=$1
    home="$E2E_DIR/home"
    mkdir -p "$home" "$E2E_DIR/tmp"
    options=(-e "KOZDRIVES=$2" -e "HOME=$home" -e "XDG_CONFIG_HOME=$home/.config"
        -e "COMSPEC=/bin/sh" -e "TEMP=$E2E_DIR/tmp")
    local variable
    for variable in "${@:3}"; do options+=(-e "$variable"); done
}

# e2e_tmux ARGS...: tmux on the socket of the current session.
e2e_tmux() {
    tmux -L "$E2E_SOCKET" "$@"
}

# e2e_quote ARGS...: the arguments as one shell-quoted command line.
e2e_quote() {
    local out="" a
    for a in "$@"; do
        out+=" $(printf '%q' "$a")"
    done
    printf '%s' "${out# }"
}

# e2e_start [-x COLS] [-y ROWS] [-t TERM] [-k] [-r FILE] [-e VAR=VALUE]... COMMAND [ARGS...]
#   Starts COMMAND in a new tmux server with a pane of COLS x ROWS (80 x 25),
#   TERM (tmux-256color) inside, remain-on-exit, extended keys, escape-time 0,
#   no status line; the environment of the script plus each -e VAR=VALUE.
#   Without -k the command is the pane's process (e2e_wait_exit reads its exit
#   status from the dead pane). With -k a shell runs it and keeps the terminal
#   alive afterwards, so e2e_modes can read modes such as the cursor after it
#   exited (tmux shows a dead pane's cursor as off). With -r every byte the
#   pane receives from the command's start on is appended to FILE. Makes this
#   the current session; earlier ones stay until the script ends.
e2e_start() {
    local cols=80 rows=25 term=tmux-256color keep=0 record="" envs=() opt
    OPTIND=1
    while getopts "x:y:t:kr:e:" opt; do
        case $opt in
            x) cols=$OPTARG ;;
            y) rows=$OPTARG ;;
            t) term=$OPTARG ;;
            k) keep=1 ;;
            r) record=$OPTARG ;;
            e) envs+=(-e "$OPTARG") ;;
            *) e2e_fail "e2e_start: bad option" ;;
        esac
    done
    shift $((OPTIND - 1))
    [ $# -gt 0 ] || e2e_fail "e2e_start: no command"
    E2E_COUNT=$((E2E_COUNT + 1))
    E2E_SOCKET="koz-e2e-$$-$E2E_COUNT"
    E2E_SERVERS+=("$E2E_SOCKET")
    E2E_KEEP=$keep
    local conf="$E2E_DIR/tmux-$E2E_COUNT.conf"
    cat >"$conf" <<EOF
set -s escape-time 0
set -s extended-keys on
set -g default-terminal "$term"
set -g default-shell /bin/sh
set -g status off
set -g history-limit 100
set -wg remain-on-exit on
EOF
    local command
    command=$(e2e_quote "$@")
    if [ "$keep" = 1 ]; then
        local status_file="$E2E_DIR/status-$E2E_COUNT"
        rm -f "$status_file"
        command="$command; echo \$? > $(printf '%q' "$status_file.tmp"); mv $(printf '%q' "$status_file.tmp") $(printf '%q' "$status_file"); exec sleep 100000"
    else
        command="exec $command"
    fi
    local go="$E2E_DIR/go-$E2E_COUNT"
    # Recording: the command waits until the pane's output goes to the file.
    [ -z "$record" ] || command="until [ -e $(printf '%q' "$go") ]; do sleep 0.01; done; $command"
    tmux -L "$E2E_SOCKET" -f "$conf" new-session -d -s e2e -x "$cols" -y "$rows" "${envs[@]}" "$command" ||
        e2e_fail "tmux did not start"
    if [ -n "$record" ]; then
        e2e_tmux pipe-pane -t e2e "cat >> $(printf '%q' "$record")" || e2e_fail "pipe-pane"
        : >"$go"
    fi
    E2E_PANE_PID=$(e2e_format '#{pane_pid}')
}

# e2e_screen: the pane's text, one line per row.
e2e_screen() {
    e2e_tmux capture-pane -p -t e2e
}

# e2e_screen_colors: the pane's text with its colours as escape sequences.
e2e_screen_colors() {
    e2e_tmux capture-pane -e -p -t e2e
}

# e2e_style ROW COL: how the cell at ROW, COL (0-based) is shown, read from
# the escape sequences of capture-pane -e: "<fg> <bg> <flags>", colours as
# their SGR numbers (97, 44, 38:5:208, default), flags "-", "bold",
# "reverse" or "bold,reverse".
e2e_style() {
    e2e_screen_colors | LC_ALL=C awk -v row="$1" -v col="$2" '
    BEGIN { fg = "default"; bg = "default"; bold = 0; rev = 0 }
    function sgr(p,    n, a, i, v, x) {
        n = split(p, a, ";")
        if (n == 0) { n = 1; a[1] = 0 }
        for (i = 1; i <= n; i++) {
            v = a[i] + 0
            if (v == 0) { fg = "default"; bg = "default"; bold = 0; rev = 0 }
            else if (v == 1) bold = 1
            else if (v == 22) bold = 0
            else if (v == 7) rev = 1
            else if (v == 27) rev = 0
            else if ((v >= 30 && v <= 37) || (v >= 90 && v <= 97)) fg = v
            else if (v == 39) fg = "default"
            else if ((v >= 40 && v <= 47) || (v >= 100 && v <= 107)) bg = v
            else if (v == 49) bg = "default"
            else if (v == 38 || v == 48) {
                if (a[i + 1] == 5) { x = v ":5:" a[i + 2]; i += 2 }
                else { x = v ":2:" a[i + 2] ":" a[i + 3] ":" a[i + 4]; i += 4 }
                if (v == 38) fg = x; else bg = x
            }
        }
    }
    {
        r = NR - 1; c = 0; line = $0
        while (length(line) > 0) {
            ch = substr(line, 1, 1)
            if (ch == "\033") {
                if (match(line, /^\033\[[0-9;]*m/)) sgr(substr(line, 3, RLENGTH - 3))
                else RLENGTH = 1
                line = substr(line, RLENGTH + 1)
                continue
            }
            if (!(ch >= "\200" && ch <= "\277")) {
                if (r == row && c == col) {
                    flags = bold ? (rev ? "bold,reverse" : "bold") : (rev ? "reverse" : "-")
                    print fg, bg, flags
                    exit
                }
                c++
            }
            line = substr(line, 2)
        }
    }'
}

# e2e_row N: row N (0-based) of the pane's text.
e2e_row() {
    e2e_screen | sed -n "$(($1 + 1))p"
}

# e2e_cells ROW COL LENGTH: LENGTH cells of row ROW from column COL
# (0-based): characters, not bytes, under a UTF-8 LC_ALL (export
# LC_ALL=C.UTF-8 in the script), a character two columns wide (CJK) in two.
e2e_cells() {
    local line pad
    line=$(e2e_row "$1")
    printf -v pad '%*s' 300 ''  # capture-pane drops the blanks at the end of a row
    line="$line$pad"
    if [[ $line == *[![:ascii:]]* ]]; then
        # A character two columns wide (CJK) fills two cells.
        line=$(printf '%s' "$line" | "$E2E_PYTHON" -c '
import sys, unicodedata
line = sys.stdin.buffer.read().decode("utf-8", "replace")
cells = []
for ch in line:
    cells.append(ch)
    if unicodedata.east_asian_width(ch) in "WF":
        cells.append("")
start, length = int(sys.argv[1]), int(sys.argv[2])
sys.stdout.write("".join(cells[start:start + length]))' "$2" "$3")
        printf '%s' "$line"
        return
    fi
    printf '%s' "${line:$2:$3}"
}

# e2e_columns TEXT: the columns TEXT takes.
e2e_columns() {
    if [[ $1 == *[![:ascii:]]* ]]; then
        printf '%s' "$1" | "$E2E_PYTHON" -c '
import sys, unicodedata
text = sys.stdin.buffer.read().decode("utf-8", "replace")
print(sum(2 if unicodedata.east_asian_width(ch) in "WF" else 1 for ch in text))'
    else
        echo "${#1}"
    fi
}

# e2e_cells_are ROW COL TEXT: the cells from ROW, COL read TEXT.
e2e_cells_are() { [ "$(e2e_cells "$1" "$2" "$(e2e_columns "$3")")" = "$3" ]; }

# e2e_wait_cells ROW COL TEXT: waits until they do.
e2e_wait_cells() {
    e2e_poll 10 e2e_cells_are "$1" "$2" "$3" ||
        e2e_fail "row $1 column $2 is not \"$3\": \"$(e2e_cells "$1" "$2" "$(e2e_columns "$3")")\""
}

# e2e_fail MESSAGE: prints the message and the screen, ends the test with 1.
e2e_fail() {
    echo "FAIL: $*" >&2
    if [ -n "$E2E_SOCKET" ]; then
        echo "---- screen ----" >&2
        e2e_screen >&2 2>/dev/null
        echo "----------------" >&2
    fi
    exit 1
}

# e2e_poll TIMEOUT COMMAND...: runs COMMAND every 50 ms until it succeeds;
# returns 1 when TIMEOUT seconds pass first.
e2e_poll() {
    local timeout=$1
    shift
    local end=$((SECONDS + timeout))
    until "$@"; do
        [ $SECONDS -lt $end ] || return 1
        sleep 0.05
    done
}

e2e_screen_has() { e2e_screen 2>/dev/null | grep -qF -- "$1"; }
e2e_screen_lacks() { ! e2e_screen 2>/dev/null | grep -qF -- "$1"; }

# e2e_wait_for TEXT [TIMEOUT]: waits until TEXT shows on the screen.
e2e_wait_for() {
    e2e_poll "${2:-$E2E_TIMEOUT}" e2e_screen_has "$1" || e2e_fail "\"$1\" did not show"
}

# e2e_wait_gone TEXT [TIMEOUT]: waits until TEXT is no longer on the screen.
e2e_wait_gone() {
    e2e_poll "${2:-$E2E_TIMEOUT}" e2e_screen_lacks "$1" || e2e_fail "\"$1\" did not go away"
}

e2e_file_has_line() { [ -f "$1" ] && grep -qxF -- "$2" "$1"; }
e2e_file_has_lines() { [ -f "$1" ] && [ "$(wc -l <"$1")" -ge "$2" ]; }

# e2e_wait_line FILE LINE [TIMEOUT]: waits until FILE holds LINE as a whole line.
e2e_wait_line() {
    e2e_poll "${3:-$E2E_TIMEOUT}" e2e_file_has_line "$1" "$2" || e2e_fail "no line \"$2\" in $1"
}

# e2e_wait_lines FILE N [TIMEOUT]: waits until FILE holds at least N lines.
e2e_wait_lines() {
    e2e_poll "${3:-$E2E_TIMEOUT}" e2e_file_has_lines "$1" "$2" || e2e_fail "fewer than $2 lines in $1"
}

# e2e_send_keys KEY...: sends tmux key names (Enter, C-j, F1, M-a, ...) one
# by one; after Escape it pauses so the next key is not read as Alt-key.
e2e_send_keys() {
    local key
    for key in "$@"; do
        e2e_tmux send-keys -t e2e -- "$key" || e2e_fail "send-keys $key"
        case $key in
            Escape | Esc | C-\[) sleep "$E2E_ESC_GAP" ;;
        esac
    done
}

# e2e_send_text TEXT: types TEXT literally.
e2e_send_text() {
    e2e_tmux send-keys -t e2e -l -- "$1" || e2e_fail "send-keys -l"
}

# e2e_send_hex HEX...: sends raw bytes given in hex (1b 5b 41), as a terminal
# would (mouse reports, sequences tmux has no key name for).
e2e_send_hex() {
    e2e_tmux send-keys -t e2e -H "$@" || e2e_fail "send-keys -H"
}

# e2e_send_raw STRING: sends the bytes of STRING, backslash escapes read as
# by printf %b ('\033[A').
e2e_send_raw() {
    local hex
    hex=$(printf %b "$1" | od -An -tx1 -v)
    # shellcheck disable=SC2086
    e2e_send_hex $hex
}

# e2e_format FORMAT: a tmux format of the pane (#{cursor_x}, #{pane_dead} ...).
e2e_format() {
    e2e_tmux display-message -p -t e2e "$1"
}

# e2e_pid: the process id of the command (with -k: the shell's child).
e2e_pid() {
    local pid
    pid=$(e2e_format '#{pane_pid}')
    if [ "$E2E_KEEP" = 1 ]; then
        pid=$(pgrep -P "$pid" | head -n 1)
    fi
    echo "$pid"
}

# e2e_signal SIGNAL: sends SIGNAL (TERM, HUP, ...) to the command.
e2e_signal() {
    local pid
    pid=$(e2e_pid)
    [ -n "$pid" ] || e2e_fail "no process to signal"
    kill -s "$1" "$pid" || e2e_fail "kill -s $1 $pid"
}

e2e_command_ended() {
    if [ "$E2E_KEEP" = 1 ]; then
        [ -f "$E2E_DIR/status-$E2E_COUNT" ]
    else
        [ "$(e2e_format '#{pane_dead}')" = 1 ]
    fi
}

# A dead pane's status is known once tmux has reaped the process. tmux 3.3
# sometimes misses the SIGCHLD (the process stays a zombie): wake it up.
e2e_status_known() {
    [ -n "$(e2e_format '#{pane_dead_status}')" ] && return 0
    kill -0 "$E2E_PANE_PID" 2>/dev/null || return 0  # reaped, killed by a signal
    kill -s CHLD "$(e2e_format '#{pid}')" 2>/dev/null
    return 1
}

# e2e_wait_exit [TIMEOUT]: waits until the command ended; prints its exit
# status. With -k a death by signal n shows as 128 + n; without -k tmux 3.3
# cannot tell the signal and "signal" is printed.
e2e_wait_exit() {
    e2e_poll "${1:-$E2E_TIMEOUT}" e2e_command_ended || e2e_fail "the command did not end"
    if [ "$E2E_KEEP" = 1 ]; then
        cat "$E2E_DIR/status-$E2E_COUNT"
        return
    fi
    e2e_poll "${1:-$E2E_TIMEOUT}" e2e_status_known || e2e_fail "the exit status did not come"
    local status
    status=$(e2e_format '#{pane_dead_status}')
    echo "${status:-signal}"
}

# e2e_quit: ends koz through its quit dialog (Alt-Q, then Y once the dialog
# shows: it drops keys typed before it asks); prints the exit status.
e2e_quit() {
    e2e_send_keys M-q
    e2e_wait_for "Quit KOZ ?"
    e2e_send_keys Y
    e2e_wait_exit
}

# e2e_modes: "<alternate screen> <mouse reporting> <cursor shown>" of the
# pane, each 0 or 1 (after exit: use e2e_start -k for the cursor).
e2e_modes() {
    local m
    m=$(e2e_format '#{alternate_on} #{mouse_any_flag} #{cursor_flag}')
    echo "${m//[^01 ]/0}"
}

# e2e_tty_modes: the pane's terminal modes as stty -a shows them (icanon,
# echo, ...), while the pane lives.
e2e_tty_modes() {
    stty -F "$(e2e_format '#{pane_tty}')" -a
}

# e2e_resize COLS ROWS: changes the pane's size as a user resizing the window.
e2e_resize() {
    e2e_tmux resize-window -t e2e -x "$1" -y "$2" || e2e_fail "resize-window"
}

# e2e_expect ACTUAL EXPECTED MESSAGE: fails unless the two are equal.
e2e_expect() {
    [ "$1" = "$2" ] || e2e_fail "$3: got \"$1\", expected \"$2\""
}

# e2e_quiet FILE: waits until FILE has not grown for 300 ms (the pane's
# output recorded with e2e_start -r has all been written).
e2e_quiet() {
    local a b
    for _ in $(seq 100); do
        a=$(stat -c %s "$1" 2>/dev/null || echo 0)
        sleep 0.3
        b=$(stat -c %s "$1" 2>/dev/null || echo 0)
        [ "$a" = "$b" ] && return 0
    done
    e2e_fail "$1 kept growing"
}

# Debian's python3-pyte, an emulator of its own, reads the recorded bytes.
e2e_have_pyte() { "$E2E_PYTHON" -c 'import pyte' 2>/dev/null; }

# e2e_pyte_matches FILE [ENCODING] [WHAT]: the screen pyte makes of the bytes
# recorded in FILE (in ENCODING, utf-8) is, row for row, the one tmux shows.
# Says so and passes when pyte is not installed.
e2e_pyte_matches() {
    if ! e2e_have_pyte; then
        echo "SKIP: ${3:-pyte check}: python3-pyte is not installed"
        return 0
    fi
    e2e_quiet "$1"
    local size rows cols ours theirs
    size=$(e2e_format '#{pane_width} #{pane_height}')
    cols=${size% *}
    rows=${size#* }
    theirs=$("$E2E_PYTHON" "$E2E_LIB_DIR/pyte_screen.py" "$1" "$cols" "$rows" "${2:-utf-8}")
    ours=$(e2e_screen)  # both without the blank rows at the end
    [ "$ours" = "$theirs" ] ||
        e2e_fail "${3:-screen}: pyte shows another screen:$(diff <(printf '%s\n' "$ours") <(printf '%s\n' "$theirs") | head -n 20)"
}

# e2e_last_mode FILE MODE: "h" or "l", as the last DEC private mode sequence
# in FILE that names MODE (1049, 2004, 1036, ...) left it; "s" or "r" for a
# save or restore; empty when none named it.
e2e_last_mode() {
    grep -aoE $'\033\\[\\?[0-9;]+[hlsr]' "$1" | grep -E "[?;]$2[;hlsr]" | tail -n 1 | tail -c 2
}
