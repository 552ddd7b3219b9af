#!/usr/bin/env bash
# KOZ_CWD_FILE in a real terminal: two folders entered (one with a non-ASCII
# name), quit, and the file holds that folder's exact host path without a line
# end. Then the README's shell functions follow koz out in sh, bash, zsh and
# fish (those installed) and leave no temporary file behind.
source "$(dirname "$0")/lib.sh"
[ -n "$KOZ" ] && [ -n "$KOZ_SOURCE_DIR" ] || e2e_fail "KOZ or KOZ_SOURCE_DIR is not set"
export LC_ALL=C.UTF-8

root="$E2E_DIR/C"
deep="$root/alpha/Żółw 日本"
mkdir -p "$deep"
e2e_koz_env base_env "C=$root"
cwd_file="$E2E_DIR/cwd"
printf '%s' "$deep" >"$E2E_DIR/expected"

e2e_start "${base_env[@]}" -e "KOZ_CWD_FILE=$cwd_file" "$KOZ" 'C:\'
e2e_wait_for "Files/Bytes"
e2e_send_keys Enter  # alpha, the root's only entry
e2e_wait_cells 0 0 'C:\alpha '
e2e_send_keys End  # past "." and ".."
e2e_poll 10 e2e_cells_are 23 0 "Date " || e2e_fail "no status row"
e2e_poll 10 e2e_cells_are 4 16 "<DIR>" || e2e_fail "the folder is not listed"
e2e_poll 10 eval '[ "$(e2e_style 4 1)" = "97 45 -" ]' || e2e_fail "End did not reach the folder"
e2e_send_keys Enter
e2e_wait_for 'C:\alpha\'
e2e_expect "$(e2e_quit)" 0 "exit status"
cmp -s "$E2E_DIR/expected" "$cwd_file" || e2e_fail "KOZ_CWD_FILE holds \"$(cat "$cwd_file" 2>/dev/null)\", not \"$deep\""

# The README's functions: koz is found on PATH; each shell runs the function,
# quits koz and writes where it is then.
bin="$E2E_DIR/bin"
mkdir -p "$bin" "$E2E_DIR/fntmp"
ln -s "$KOZ" "$bin/koz"
readme_block() {
    sed -n "/<!-- $1 -->/,/<!-- end -->/p" "$KOZ_SOURCE_DIR/README.md" | grep -v '^<!--' | grep -v '^```'
}
readme_block cwd-sh >"$E2E_DIR/koz.sh"
readme_block cwd-fish >"$E2E_DIR/koz.fish"
grep -q 'KOZ_CWD_FILE' "$E2E_DIR/koz.sh" || e2e_fail "no sh function in README.md"
grep -q 'KOZ_CWD_FILE' "$E2E_DIR/koz.fish" || e2e_fail "no fish function in README.md"

tried=0
for shell in sh bash zsh fish; do
    command -v "$shell" >/dev/null || { echo "($shell is not installed: its function is not tried)"; continue; }
    tried=$((tried + 1))
    out="$E2E_DIR/after-$shell"
    # (tmux gives a new pane the server's PATH, so the script sets its own.)
    if [ "$shell" = fish ]; then
        script="set -x PATH '$bin' \$PATH; source '$E2E_DIR/koz.fish'; cd /; koz '$deep'; echo \$status >'$out.status'; pwd >'$out'"
    else
        script="PATH='$bin':\$PATH; . '$E2E_DIR/koz.sh'; cd /; koz '$deep'; echo \$? >'$out.status'; pwd >'$out'"
    fi
    e2e_start "${base_env[@]}" -e "TMPDIR=$E2E_DIR/fntmp" "$(command -v "$shell")" -c "$script"
    e2e_wait_for "Files/Bytes"
    e2e_send_keys q
    e2e_wait_for "Quit KOZ ?"
    e2e_send_keys y
    e2e_expect "$(e2e_wait_exit)" 0 "$shell: exit status"
    e2e_expect "$(cat "$out.status")" 0 "$shell: koz's status through the function"
    e2e_expect "$(cat "$out")" "$deep" "$shell: the directory after koz"
    [ -z "$(ls -A "$E2E_DIR/fntmp")" ] || e2e_fail "$shell: the function left $(ls -A "$E2E_DIR/fntmp")"
done
[ "$tried" -gt 0 ] || e2e_fail "no shell to try the functions in"
