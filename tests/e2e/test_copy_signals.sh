#!/usr/bin/env bash
# A signal that ends koz in the middle of a copy over an existing file: the
# old file keeps its contents, no partial file is left (neither under the
# destination's name nor as the temporary file), and the terminal is given
# back. After SIGKILL, which nothing can catch, only the temporary file may
# be left, its name saying what it is. The copy is caught while its
# temporary file exists: koz is stopped there, sent the signal, and let go on.
source "$(dirname "$0")/lib.sh"
[ -n "$KOZ" ] || e2e_fail "KOZ is not set"

root="$E2E_DIR/C"
mkdir -p "$root/DEST"
# Long enough that the copy is under way for a while (real blocks, not holes).
head -c $((1024 << 20)) /dev/zero >"$root/BIG.DAT"
e2e_koz_env base_env "C=$root"
export LC_ALL=C.UTF-8
temporary="$root/DEST/.BIG.DAT.koz-partial-"

for signal in TERM HUP KILL; do
    printf 'the old contents\n' >"$root/DEST/BIG.DAT"
    e2e_start -k "${base_env[@]}" sh -c 'ulimit -c 0; exec "$0"' "$KOZ"
    e2e_wait_for "Files/Bytes"
    e2e_wait_cells 3 0 "BIG     .DAT"
    e2e_send_keys Down
    e2e_send_keys c
    e2e_wait_cells 0 0 "To : "
    e2e_send_text 'dest'
    pid=$(e2e_pid)
    e2e_send_keys Enter
    # The moment the temporary file is there, koz is held still.
    caught=0
    for _ in $(seq 1 200000); do
        if compgen -G "$temporary*" >/dev/null; then
            kill -STOP "$pid"
            caught=1
            break
        fi
    done
    [ "$caught" = 1 ] || e2e_fail "SIG$signal: the copy's temporary file never showed"
    # Still a partial copy: the copy had not finished when it was caught.
    compgen -G "$temporary*" >/dev/null || e2e_fail "SIG$signal: the copy ended before koz was stopped"
    kill -s "$signal" "$pid"
    kill -CONT "$pid" 2>/dev/null
    e2e_expect "$(e2e_wait_exit)" $((128 + $(kill -l "$signal"))) "SIG$signal: exit status"
    e2e_expect "$(cat "$root/DEST/BIG.DAT")" "the old contents" "SIG$signal: the old destination"
    if [ "$signal" = KILL ]; then
        for left in "$root/DEST/".*; do
            case $left in
                */. | */.. | "$temporary"??????) ;;
                *) e2e_fail "SIG$signal: left behind: $left" ;;
            esac
        done
        rm -f "$temporary"*
    else
        e2e_expect "$(e2e_modes)" "0 0 1" "SIG$signal: alternate screen, mouse reporting, cursor after the end"
        left=$(compgen -G "$root/DEST/.*koz-partial*" || true)
        [ -z "$left" ] || e2e_fail "SIG$signal: a partial file was left: $left"
    fi
    e2e_expect "$(ls -A "$root/DEST")" "BIG.DAT" "SIG$signal: what the destination folder holds"
done
