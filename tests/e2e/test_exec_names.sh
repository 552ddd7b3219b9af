#!/usr/bin/env bash
# E and S with the settings of a new KOZ.CNF (vi and less) on names that those
# programs would read as a start-up command ('+') or an option ('-'): each
# opens the file of that name and runs nothing.
source "$(dirname "$0")/lib.sh"
[ -n "$KOZ" ] || e2e_fail "KOZ is not set"
command -v vi >/dev/null && command -v less >/dev/null || { echo "vi or less is not installed: skipped"; exit 77; }

C="$E2E_DIR/C"
mkdir -p "$C"
e2e_koz_env base_env "C=$C"

# open_in DIR KEY TEXT: koz in DIR (its one file last), KEY on the file, and
# TEXT (the file's contents) shows in the program it starts.
open_in() {
    e2e_start "${base_env[@]}" env -u VISUAL -u EDITOR -u PAGER -u LESS "$KOZ" "$C/$1"
    e2e_wait_for "Files/Bytes"
    e2e_send_keys End "$2"
    e2e_wait_for "$3"
}

while IFS='|' read -r dir name; do
    mkdir -p "$C/$dir"
    printf 'hello %s\n' "$dir" >"$C/$dir/$name"
done <<'EOF'
plus_vi|+!touch PWNED1
dash_vi|-dash
plus_less|+!touch PWNED2
dash_less|--help
EOF

for dir in plus_vi dash_vi; do
    open_in "$dir" e "hello $dir"
    e2e_send_keys Escape
    e2e_send_text ":q!"
    e2e_send_keys Enter
    e2e_wait_for "Files/Bytes"
    e2e_expect "$(e2e_quit)" 0 "exit after vi"
done
for dir in plus_less dash_less; do
    open_in "$dir" s "hello $dir"
    e2e_send_keys q
    e2e_wait_for "Files/Bytes"
    e2e_expect "$(e2e_quit)" 0 "exit after less"
done
made=$(find "$C" -name 'PWNED*')
[ -z "$made" ] || e2e_fail "a name ran a command: $made"
