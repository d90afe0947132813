#!/usr/bin/env bash
# snf-unpack.exe under Wine during a long run (3,000 entries of 1 KiB), started with the archive
# as its argument: once files are being written its window is drawn with the path, and the
# bar's fill grows from shot to shot; a close asked for meanwhile (WM_CLOSE) lets the run finish
# whole, then ends the program with status 0.
#   run_test.sh PROGRAM WINEPREFIX OUT_DIR   (screenshots go to OUT_DIR/shots)
program=$1 template=$2 out=$3
source "$(dirname "$0")/lib.sh"

entries=3000
long_archive "$files/long.snf" "$entries"
folder=$files/long.snf__
written() { ls "$folder" 2>/dev/null | wc -l; }
started() { (($(written) > 0)); }
finished() { (($(written) == entries)); }


step "started with a long archive: drawn, and the bar grows"
program_args=(long.snf)
start_program
wait_for 60 appeared '^snf-unpack by ' || fail "no window appeared"
window=$found
wait_for 60 started || fail "no file written"
shot argument-1
first=$fill
sleep 1
finished && fail "the run ended before the second shot; make it longer"
shot argument-2
((fill > first)) || fail "the bar's fill did not grow ($first, then $fill pixels)"

step "a close asked for during the run waits for its end"
finished && fail "the run ended before the close; make it longer"
close_program
finished || fail "the close cut the run short: $(written) files"
echo "the long run checked; screenshots in $shots"
