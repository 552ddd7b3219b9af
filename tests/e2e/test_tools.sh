#!/usr/bin/env bash
# The file tools in a real terminal: Alt-S splits a file into 3 segments and
# Alt-J joins them back, Alt-A and Alt-B turn a file of all 256 byte values
# into hex text and back. The Alt-letters arrive as the ESC prefix, both as
# tmux sends its M- keys and as raw xterm-style bytes.
source "$(dirname "$0")/lib.sh"
[ -n "$KOZ" ] || e2e_fail "KOZ is not set"

C="$E2E_DIR/C"
D="$E2E_DIR/D"
home="$E2E_DIR/home"
mkdir -p "$C" "$D" "$home" "$E2E_DIR/tmp"
e2e_koz_env env "C=$C;D=$D"
size_of() { stat -c %s "$1"; }

# --- Split into 3 and join -------------------------------------------------
head -c 100000 /dev/urandom >"$C/DATA.BIN"
e2e_start "${env[@]}" "$KOZ" 'C:\'
e2e_wait_for "Files/Bytes"
e2e_send_keys M-s
e2e_wait_cells 0 0 "Segment name prefix:  DATA"
e2e_send_keys Enter
e2e_wait_for "Fixed number of segements"
e2e_send_keys Enter
e2e_wait_for "Number of segments :"
e2e_send_text 3
e2e_send_keys Enter
e2e_wait_for "Total length:  100000 bytes"
e2e_send_keys Space
e2e_wait_for "DATA    .-03"
e2e_expect "$(size_of "$C/DATA.-01") $(size_of "$C/DATA.-02") $(size_of "$C/DATA.-03")" \
    "33334 33334 33332" "the segment sizes"

# Alt-J as an xterm-style terminal sends it: ESC, then the letter.
e2e_send_raw '\033j'
e2e_wait_cells 0 0 "Join DATA.* to :      DATA"
e2e_send_text WHOLE.BIN
e2e_send_keys Enter
e2e_wait_for "Done"
e2e_send_keys Space
e2e_wait_for "WHOLE   .BIN"
cmp -s "$C/DATA.BIN" "$C/WHOLE.BIN" || e2e_fail "the joined file differs from the source"

# --- Asciify and binify all 256 byte values ---------------------------------
for ((b = 0; b < 256; b++)); do printf "\\$(printf '%03o' "$b")"; done >"$D/ALL.BIN"
e2e_start "${env[@]}" "$KOZ" 'D:\'
e2e_wait_for "Files/Bytes"
e2e_send_raw '\033a'
e2e_wait_cells 0 0 "ASCIIFY To : ALL.BIN"
e2e_send_text ALL.HEX
e2e_send_keys Enter
e2e_wait_for "ALL     .HEX"
# The bytes 0 to 32 as pairs, then literals up to the 71st character.
first_line=$(head -n 1 "$D/ALL.HEX")
e2e_expect "$first_line" "$(printf '%s' '000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F20!"#$%'; printf '\r')" \
    "the first line of the hex text"
e2e_send_keys Down M-b
e2e_wait_cells 0 0 "BINIFY To :  ALL.HEX"
e2e_send_text BACK.BIN
e2e_send_keys Enter
e2e_wait_for "BACK    .BIN"
cmp -s "$D/ALL.BIN" "$D/BACK.BIN" || e2e_fail "binify did not give back the 256 byte values"
echo "PASS"
