# Sourced by the end-to-end scripts.

# Waits up to $1 seconds for the command after it to succeed.
wait_for() {
    local deadline=$((SECONDS + $1)); shift
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

# start_xvfb WIDTHxHEIGHT starts an Xvfb of the test's own, sets xvfb_pid and exports DISPLAY,
# and returns once that very server answers (non-zero when none would start).
#
# The display number is drawn at random from a high range rather than taken as the lowest free
# one (-displayfd): a server still shutting down at a low number has already given up its lock
# but not yet its socket, so a new server there can be reached at first and then lose its socket
# to the old one's exit.
start_xvfb() {
    local size=$1 try display deadline
    for try in 1 2 3 4 5 6 7 8; do
        display=$((1000 + RANDOM % 30000))
        [ -e "/tmp/.X$display-lock" ] && continue
        Xvfb ":$display" -screen 0 "${size}x24" -nolisten tcp 2>/dev/null &
        xvfb_pid=$!
        export DISPLAY=:$display
        deadline=$((SECONDS + 10))
        while kill -0 "$xvfb_pid" 2>/dev/null && ((SECONDS < deadline)); do
            xdpyinfo >/dev/null 2>&1 && return 0
            sleep 0.1
        done
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=
    done
    return 1
}
