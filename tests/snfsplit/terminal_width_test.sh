#!/usr/bin/env bash
# The progress bar in a real terminal (a tmux pane of 40 columns): never as wide as the pane,
# so no redraw wraps and leaves a line behind; after the pane is made narrower mid-run, drawn
# at the new width. The entries go to a pipe read slowly, so that the run lasts a few seconds
# and the bar is redrawn many times.
#   terminal_width_test.sh SNFSPLIT SNFJOIN
set -euo pipefail
snfsplit=$1 snfjoin=$2

work=$(mktemp -d)
tmux=(tmux -f /dev/null)
# Each run has a tmux server of its own (a socket per run), so that none waits for another
# to go away.
trap 'for s in "$work"/*.socket; do tmux -S "$s" kill-server 2>/dev/null || true; done
      rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    echo "--- the pane:" >&2
    "${tmux[@]}" capture-pane -p -J >&2 || true
    exit 1
}

for i in $(seq 1 100); do
    head -c 65536 /dev/zero >"$work/$i.wav"
done
(cd "$work" && "$snfjoin" -q a.snf $(seq -f %g.wav 1 100))
cat >"$work/slow.py" <<'EOF'
import sys, time
while sys.stdin.buffer.read(65536):
    time.sleep(0.03)
EOF

# Waits up to 60 s for the pane to show a line matching $1.
wait_for() {
    for _ in $(seq 1 600); do
        "${tmux[@]}" capture-pane -p | grep -q -- "$1" && return 0
        sleep 0.1
    done
    fail "no line matching '$1'"
}

run() { # $1: a name for the run; the pane starts 40 columns wide
    tmux=(tmux -S "$work/$1.socket" -f /dev/null)
    "${tmux[@]}" new-session -d -x 40 -y 20 \
        "env LC_ALL=C.UTF-8 TERM=screen '$snfsplit' -O '$work/a.snf' | python3 '$work/slow.py';
         echo '$1 done'; sleep 600"
}

# Every line as the pane holds it, wrapped rows joined: none may be 40 wide or more, and none
# may hold a bar that a redraw left behind.
run still
wait_for 'still done'
"${tmux[@]}" capture-pane -p -J >"$work/screen"
if awk 'length($0) >= 40 { bad = 1 } END { exit !bad }' "$work/screen"; then
    fail "a line 40 columns wide or wider"
fi
if grep -q 'entry\|\[#' "$work/screen"; then
    fail "a bar left on the screen"
fi

# Made 30 wide once the bar shows: the bar at the cursor, redrawn, fits in 29 columns.
run narrowed
wait_for 'entry [0-9]* of 100'
"${tmux[@]}" resize-window -x 30
for _ in $(seq 1 600); do
    row=$("${tmux[@]}" display-message -p '#{cursor_y}')
    line=$("${tmux[@]}" capture-pane -p -S "$row" -E "$row")
    case $line in
    \[*' of 100') break ;;
    *'narrowed done'*) fail "the run ended before the bar was redrawn at 30 columns" ;;
    esac
    sleep 0.1
done
[[ $line == \[*' of 100' ]] || fail "the bar at the cursor is '$line'"
((${#line} < 30)) || fail "the bar at 30 columns is ${#line} wide: '$line'"
echo "terminal width: ok"
