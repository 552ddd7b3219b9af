#!/usr/bin/env bash
# A locale whose character set has 8 bits (ISO 8859-1, KOI8-R): the screen
# in that set, line drawing through the terminal's alternate character set
# where the set has none, typed characters read in it, and a name's bytes
# still handed to a command exactly. pyte (an emulator of its own) reads
# the bytes in the locale's set; tmux only carries them.
source "$(dirname "$0")/lib.sh"
[ -n "$KOZ" ] || e2e_fail "KOZ is not set"
export LC_ALL=C.UTF-8  # the test's own tools; koz gets its locale below

locales="$E2E_DIR/locales"
mkdir -p "$locales"
for locale in en_US.ISO-8859-1:en_US:ISO-8859-1 ru_RU.KOI8-R:ru_RU:KOI8-R; do
    IFS=: read -r name source charmap <<<"$locale"
    if ! localedef -i "$source" -f "$charmap" "$locales/$name" >/dev/null 2>&1; then
        echo "SKIP: localedef cannot make $name here (Debian: locales)"
        exit 77
    fi
done

C="$E2E_DIR/C"
mkdir -p "$C"
printf 'latin1 name\n' >"$C/caf"$'\xe9'".txt"  # the name's bytes in ISO 8859-1
record="$E2E_DIR/out.bin"

# run TERM LOCALE: koz in that locale, its output recorded.
run() {
    : >"$record"
    e2e_koz_env env "C=$C" "LOCPATH=$locales" "LC_ALL=$2" "LANG=$2"
    e2e_start -t "$1" -r "$record" "${env[@]}" "$KOZ"
    e2e_wait_for "Files/Bytes"
    e2e_send_keys k  # no clock
    e2e_wait_for "UsrCfg moVe"
}

# pyte_row N ENCODING [COL LENGTH]: row N (or LENGTH characters from COL) as
# pyte reads the recorded bytes.
pyte_row() {
    e2e_quiet "$record"
    local row
    row=$("$E2E_PYTHON" "$E2E_LIB_DIR/pyte_screen.py" "$record" 80 25 "$2" | sed -n "$(($1 + 1))p")
    if [ $# -gt 2 ]; then row="${row:$3:$4}"; fi
    printf '%s' "$row"
}

cd "$C" || exit 1
for term in xterm-256color vt100; do
    run "$term" en_US.ISO-8859-1
    if e2e_have_pyte; then
        # Line drawing from the alternate character set, double lines as single.
        e2e_expect "$(pyte_row 1 latin-1 0 23)" "─────────────────────┬─" "$term: the frame"
        e2e_expect "$(pyte_row 24 latin-1 63 17)" "──┴──────────────" "$term: the bottom row"
    else
        echo "SKIP: $term: the frame through pyte: python3-pyte is not installed"
    fi
    # Not a byte of UTF-8 on the screen: the frame is not "â" plus controls.
    ! grep -qaP '\xe2\x94' "$record" || e2e_fail "$term: UTF-8 in an ISO 8859-1 locale"
    # The name's own bytes reach the command through its placeholder.
    e2e_send_keys o
    e2e_send_text "cp "
    e2e_send_keys F2
    e2e_send_text " OUT"
    e2e_send_keys Enter
    e2e_wait_for "** Press any key **"
    e2e_send_keys Space
    e2e_poll 5 test -f "$C/OUT" || e2e_fail "$term: the command did not run"
    e2e_expect "$(cat "$C/OUT")" "latin1 name" "$term: the file the command got"
    rm -f "$C/OUT"
    e2e_wait_gone "** Press any key **"
    # A character typed in the set (é, 0xE9) reaches the field as itself.
    e2e_send_keys o
    e2e_send_text "x"
    e2e_send_hex e9
    if e2e_have_pyte; then
        typed() { [ "$(pyte_row 0 latin-1)" = "xé" ]; }
        e2e_poll 5 typed || e2e_fail "$term: the typed line: $(pyte_row 0 latin-1)"
    fi
    e2e_send_keys Escape
    e2e_send_keys M-q
    e2e_wait_for "Quit KOZ ?"
    e2e_send_keys Y
    e2e_expect "$(e2e_wait_exit)" 0 "$term: exit status"
done

# KOI8-R has box characters of its own: written as its bytes, no
# alternate character set.
run xterm-256color ru_RU.KOI8-R
if e2e_have_pyte; then
    e2e_expect "$(pyte_row 1 koi8_r 0 23)" "─────────────────────┬─" "KOI8-R: the frame"
else
    echo "SKIP: KOI8-R: the frame through pyte: python3-pyte is not installed"
fi
! grep -qaF $'\033(0' "$record" || e2e_fail "KOI8-R: the alternate character set was used"
e2e_send_keys M-q
e2e_wait_for "Quit KOZ ?"
e2e_send_keys Y
e2e_expect "$(e2e_wait_exit)" 0 "KOI8-R: exit status"
echo "PASS"
