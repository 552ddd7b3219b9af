#!/usr/bin/env bash
# The README's run command, as a newcomer types it: the program it names is the
# one this build makes, and it starts in a stock shell of this host (no TEMP,
# TMP or TMPDIR set) and quits.
source "$(dirname "$0")/lib.sh"
[ -n "$KOZ" ] && [ -n "$KOZ_SOURCE_DIR" ] && [ -n "$KOZ_BINARY_DIR" ] || e2e_fail "KOZ, KOZ_SOURCE_DIR or KOZ_BINARY_DIR is not set"

command=$(sed -n '/<!-- run-command -->/,/<!-- end -->/p' "$KOZ_SOURCE_DIR/README.md" | grep -v '^<!--' | grep -v '^```' | head -n 1)
[ -n "$command" ] || e2e_fail "no run command in README.md"
# The program is the last step: "... && build/koz"; build/ is the build tree.
program=${command##*&& }
program=${program%% *}
case "$program" in
    build/*) named="$KOZ_BINARY_DIR/${program#build/}" ;;
    *) e2e_fail "the run command does not start a program of the build tree: $command" ;;
esac
[ -x "$named" ] || e2e_fail "the run command names $program, which the build does not make"
[ "$named" -ef "$KOZ" ] || e2e_fail "the run command names $program, not the koz of this build ($KOZ)"

home="$E2E_DIR/home"
mkdir -p "$home/docs"
echo hello >"$home/docs/hello.txt"
cd "$home/docs" || exit 1
# A stock environment: HOME, PATH, SHELL, TERM, and nothing of KOZ's own.
e2e_start -k env -i "HOME=$home" "PATH=$PATH" "SHELL=/bin/sh" "TERM=tmux-256color" "$named"
e2e_wait_for "Files/Bytes"
e2e_wait_for "hello"
e2e_send_keys q
e2e_wait_for "Quit KOZ ?"
e2e_send_keys y
e2e_expect "$(e2e_wait_exit)" 0 "exit status"
[ -f "$home/.config/koz/KOZ.CNF" ] || e2e_fail "KOZ.CNF was not created in the XDG folder"
