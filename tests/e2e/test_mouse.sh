#!/usr/bin/env bash
# Mouse reports as a terminal sends them (SGR with motion; X10) become the
# toolkit's mouse events at 0-based cells.
source "$(dirname "$0")/lib.sh"
[ -n "$KEYTEST" ] || e2e_fail "KEYTEST is not set"

log="$E2E_DIR/mouse.log"
e2e_start -x 80 -y 25 "$KEYTEST" --log "$log" --timeout 100
e2e_wait_line "$log" READY
e2e_expect "$(e2e_modes)" "1 1 0" "alternate screen, mouse reporting, cursor while running"

# report (printf form) | the events it must give, space separated
table='
\033[<0;11;4M|MOUSE D431 3 10
\033[<0;11;4m|MOUSE D441 3 10
\033[<2;1;1M|MOUSE D432 0 0
\033[<2;1;1m|MOUSE D442 0 0
\033[<1;80;25M|MOUSE D434 24 79
\033[<1;80;25m|MOUSE D444 24 79
\033[<64;40;12M|MOUSE D450 11 39
\033[<65;40;12M|MOUSE D451 11 39
\033[<66;40;12M|MOUSE D452 11 39
\033[<67;40;12M|MOUSE D453 11 39
\033[<35;7;3M|MOVE 2 6
\033[<32;8;3M|MOVE 2 7
\033[<4;5;5M|MOUSE D431 4 4
\033[<24;5;5m|MOUSE D441 4 4
\033[<80;5;5M|MOUSE D450 4 4
\033[<0;3;3M\033[<32;4;3M\033[<0;4;3m|MOUSE D431 2 2 MOVE 2 3 MOUSE D441 2 3
\033[M +%|MOUSE D431 4 10
\033[M#+%|MOUSE D441 4 10
\033[<128;1;1M\033[<3;1;1M\033[<0;1;1X|
'

failures=()
while IFS='|' read -r report expected; do
    [ -n "$report" ] || continue
    before=$(wc -l <"$log")
    e2e_send_raw "${report}z"
    e2e_wait_line "$log" "KEY 2C7A" 10
    got=$(tail -n +$((before + 1)) "$log" | grep -v '^KEY 2C7A$' | tr '\n' ' ')
    got=${got% }
    [ "$got" = "$expected" ] || failures+=("$report: got \"$got\", expected \"$expected\"")
    : >"$log"  # the next report starts from an empty log
done <<<"$table"
[ ${#failures[@]} -eq 0 ] || e2e_fail "$(printf '%s\n' "${failures[@]}")"

e2e_send_keys q q
e2e_expect "$(e2e_wait_exit)" 0 "exit status after q q"
e2e_expect "$(e2e_modes | cut -d' ' -f1-2)" "0 0" "alternate screen and mouse reporting after exit"
echo "PASS"
