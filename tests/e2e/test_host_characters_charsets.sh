#!/usr/bin/env bash
# Names with characters code page 437 lacks, as an emulator of its own reads
# the bytes (test_host_characters has them in tmux): pyte agrees with tmux
# cell for cell on the list and the title row (Cyrillic in one column each,
# CJK in two); in a KOI8-R locale the Cyrillic comes out in that set and the
# CJK, which it lacks, as '?'.
source "$(dirname "$0")/lib.sh"
[ -n "$KOZ" ] || e2e_fail "KOZ is not set"
export LC_ALL=C.UTF-8

C="$E2E_DIR/C"
mkdir -p "$C/Папка"
echo a >"$C/Привет.txt"
echo b >"$C/日本語テキスト.txt"
record="$E2E_DIR/out.bin"
e2e_koz_env env "C=$C"
cd "$C" || exit 1

e2e_start -t xterm-256color -r "$record" "${env[@]}" "$KOZ"
e2e_wait_for "Files/Bytes"
e2e_send_keys k  # no clock
e2e_wait_for "UsrCfg moVe"
e2e_wait_cells 2 0 "Папка           <DIR>"
e2e_wait_cells 3 0 "Привет  .txt"
# Three CJK characters fill six columns; the fourth would be cut: '?'.
e2e_wait_cells 4 0 "日本語?~.txt"
e2e_cells_are 4 20 "2│" || e2e_fail "the columns moved: $(e2e_row 4)"
e2e_pyte_matches "$record" utf-8 "the list"
e2e_send_keys Enter
e2e_wait_cells 0 0 'C:\Папка '
e2e_pyte_matches "$record" utf-8 "the title row"
e2e_quit >/dev/null

locales="$E2E_DIR/locales"
mkdir -p "$locales"
if ! localedef -i ru_RU -f KOI8-R "$locales/ru_RU.KOI8-R" >/dev/null 2>&1; then
    echo "SKIP: a KOI8-R locale: localedef cannot make it here (Debian: locales)"
    echo "PASS"
    exit 0
fi
if ! e2e_have_pyte; then
    echo "SKIP: a KOI8-R locale: python3-pyte is not installed"
    echo "PASS"
    exit 0
fi
: >"$record"
e2e_koz_env env "C=$C" "LOCPATH=$locales" LC_ALL=ru_RU.KOI8-R
e2e_start -t xterm-256color -r "$record" "${env[@]}" "$KOZ"
e2e_wait_for "Files/Bytes"
e2e_send_keys k
e2e_wait_for "UsrCfg moVe"
e2e_quiet "$record"
rows=$("$E2E_PYTHON" "$E2E_LIB_DIR/pyte_screen.py" "$record" 80 25 koi8_r)
e2e_expect "$(sed -n 4p <<<"$rows" | cut -d' ' -f1)" "Привет" "KOI8-R: the Cyrillic name"
e2e_expect "$(sed -n 5p <<<"$rows" | cut -d. -f1)" "???????~" "KOI8-R: the CJK name (its last character cut: the tilde)"
e2e_quit >/dev/null
echo "PASS"
