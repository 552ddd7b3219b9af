#!/usr/bin/env bash
# Commands run through a real shell from the file list: bindings with carets,
# the pause, X, E, P and O on hostile names, and the interactive shell.
source "$(dirname "$0")/lib.sh"
[ -n "$KOZ" ] || e2e_fail "KOZ is not set"

home="$E2E_DIR/home"
C="$E2E_DIR/C"
mkdir -p "$home" "$C" "$E2E_DIR/tmp"
e2e_koz_env base_env "C=$C"
cd "$C" || exit 1
cnf="$home/.config/koz/KOZ.CNF"

# A first start writes KOZ.CNF with the defaults.
e2e_start "${base_env[@]}" "$KOZ"
e2e_wait_for "Files/Bytes"
e2e_send_keys M-q
e2e_wait_for "Quit KOZ ?"
e2e_send_keys Y
e2e_expect "$(e2e_wait_exit)" 0 "first start"
[ "$(stat -c %s "$cnf")" = 11774 ] || e2e_fail "KOZ.CNF was not written"

# set_text OFFSET TEXT: a NUL-terminated text into KOZ.CNF.
set_text() {
    printf '%s\0' "$2" | dd of="$cnf" bs=1 seek="$1" conv=notrunc status=none || e2e_fail "dd"
}
command_row() { set_text $((937 + 75 * $1)) "$2"; }
set_text 23 "sh ../rec.sh E"    # editor_command
set_text 146 "sh ../rec.sh P"   # print_command
command_row 0 "TXT printf '[%s]\n' <F2> >> log^pwd >> log"
command_row 1 "LOG echo quick >> quick.out^"
cat >"$E2E_DIR/rec.sh" <<EOS
printf '[%s]' "\$@" >> '$E2E_DIR/args'
echo >> '$E2E_DIR/args'
EOS

touch "$C/a;touch X;b.TXT" "$C/\$(touch Y).TXT" "$C/note.LOG" "$C/two words.c"
printf '#!/bin/sh\necho ran > ran.out\necho hello from run\n' >"$C/run.sh"
chmod +x "$C/run.sh"
touch "$C/\$(touch PWNED2).Q" "$C/a^touch PWNED10^b.Q" "$C/kozprobe.EXE"
mkdir -p "$E2E_DIR/bin"
printf '#!/bin/sh\necho path > "%s/path.out"\n' "$E2E_DIR" >"$E2E_DIR/bin/kozprobe"
printf '#!/bin/sh\necho local > local.out\n' >"$C/kozprobe"
chmod +x "$E2E_DIR/bin/kozprobe" "$C/kozprobe"
base_env+=(-e "PATH=$E2E_DIR/bin:$PATH")

# start_on MASK: koz listing only what MASK matches, the cursor on the first.
start_on() {
    e2e_start "${base_env[@]}" "$KOZ" "C:\\$1"
    e2e_wait_for "Files/Bytes"
}
pause_then_key() {
    e2e_wait_for "** Press any key **"
    e2e_send_keys Space
    e2e_wait_for "Files/Bytes"
}

# A binding with a caret: both commands, in order, in the current directory,
# then the pause; the hostile names run nothing of their own.
start_on "*.TXT"
e2e_send_keys Enter
e2e_wait_lines "$C/log" 2
pause_then_key
e2e_send_keys Down Enter
e2e_wait_lines "$C/log" 4
pause_then_key
e2e_expect "$(sort "$C/log" | tr '\n' '|')" "$C|$C|[\$(touch Y).TXT]|[a;touch X;b.TXT]|" "the binding's output"
e2e_expect "$(sed -n 2p "$C/log")" "$C" "the second command runs after the first"
[ ! -e "$C/X" ] && [ ! -e "$C/Y" ] || e2e_fail "a name ran as a command"

# A trailing caret: no pause.
start_on "*.LOG"
e2e_send_keys Enter
e2e_wait_line "$C/quick.out" quick
e2e_wait_for "Files/Bytes"
e2e_screen_lacks "Press any key" || e2e_fail "a trailing caret still paused"

# X without a binding runs the file itself; its output and the pause show together.
start_on "*.sh"
e2e_send_keys x
e2e_wait_line "$C/ran.out" ran
e2e_wait_for "** Press any key **"
e2e_screen_has "hello from run" || e2e_fail "the child's output is not beside the pause"
pause_then_key

# E and P: the setting and the name as one argument.
start_on "*.c"
e2e_send_keys e
e2e_wait_line "$E2E_DIR/args" "[E][two words.c]"
e2e_wait_for "Files/Bytes"
e2e_send_keys p
e2e_wait_line "$E2E_DIR/args" "[P][two words.c]"

# O on two marked files runs once for each.
start_on "*.TXT"
e2e_send_keys Space Space o
e2e_send_text "echo "
e2e_send_keys F2
e2e_send_text " >> olog"
e2e_send_keys Enter
e2e_wait_lines "$C/olog" 1
e2e_wait_for "** Press any key **"
e2e_send_keys Space
e2e_wait_lines "$C/olog" 2
pause_then_key
e2e_expect "$(sort "$C/olog" | tr '\n' '|')" "\$(touch Y).TXT|a;touch X;b.TXT|" "O's two runs"
[ ! -e "$C/X" ] && [ ! -e "$C/Y" ] || e2e_fail "a name ran as a command at the O prompt"

# Names inside the line's own quotes stay literal, and a caret in a name or a
# quote in a comment never moves the cut.
start_on "*.Q"
e2e_send_keys Space Space o Home C-End
e2e_send_text "printf '[%s]\n' \""
e2e_send_keys F2
e2e_send_text "\" '"
e2e_send_keys F2
e2e_send_text "' >> qlog # it's ^ echo cut >> qlog"
e2e_send_keys Enter
e2e_wait_lines "$C/qlog" 3
e2e_wait_for "** Press any key **"
e2e_send_keys Space
e2e_wait_lines "$C/qlog" 6
pause_then_key
e2e_expect "$(sort "$C/qlog" | tr '\n' '|')" \
    "[\$(touch PWNED2).Q]|[\$(touch PWNED2).Q]|[a^touch PWNED10^b.Q]|[a^touch PWNED10^b.Q]|cut|cut|" \
    "names in the line's own quotes"
[ ! -e "$C/PWNED2" ] && [ ! -e "$C/PWNED10" ] || e2e_fail "a name ran a command from inside the line's quotes"

# Enter on kozprobe.EXE ("EXE <F1>") runs the file of the current directory,
# never the program of the same name on PATH.
start_on "*.EXE"
e2e_send_keys Enter
e2e_wait_line "$C/local.out" local
pause_then_key
[ ! -e "$E2E_DIR/path.out" ] || e2e_fail "a file's name ran the program of PATH"

# O with an empty line (the field shows the newest line: cleared first): the
# interactive shell on a cleared screen, after a command that left its output
# and the pause there; EXIT comes back.
e2e_send_keys o Home C-End
e2e_send_text "echo left-on-screen"
e2e_send_keys Enter
e2e_wait_for "left-on-screen"
pause_then_key
e2e_send_keys o Home C-End Enter
e2e_wait_for "Type EXIT to return...."
e2e_screen_lacks "left-on-screen" || e2e_fail "the command's output stayed before the shell"
e2e_screen_lacks "Press any key" || e2e_fail "the pause stayed before the shell"
e2e_screen | grep -q "^Type EXIT to return...." || e2e_fail "the shell's text is not at the start of a line"
e2e_send_text "echo inside > shell.out"
e2e_send_keys Enter
e2e_wait_line "$C/shell.out" inside
e2e_send_text "exit"
e2e_send_keys Enter
e2e_wait_for "Files/Bytes"
e2e_expect "$(e2e_modes)" "1 1 0" "modes after the shell"
e2e_send_keys M-q
e2e_wait_for "Quit KOZ ?"
e2e_send_keys Y
e2e_expect "$(e2e_wait_exit)" 0 "exit after the commands"
