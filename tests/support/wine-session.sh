#!/usr/bin/env bash
# Keeps one Wine session up for a whole test run in the prefix WINEPREFIX names.
#   wine-session.sh start | stop
# Left to itself, Wine's server quits a few seconds after its last program, taking its own
# background programs (services, the desktop process) with it, and the next test brings them
# all up again: those inherit that test's output, so CTest waits seconds for them to let go,
# and a test started while the server is going down can fail to start at all. So the server
# is kept running, and its background programs are started once, here, on /dev/null.
set -uo pipefail
: "${WINEPREFIX:?}"
export WINEDEBUG=-all

stop() {
    wineserver -k 2>/dev/null
    wineserver -w 2>/dev/null
    return 0
}

case ${1:-} in
start)
    stop # a server started without -p would not stay
    wineserver -p </dev/null >/dev/null 2>&1 || exit 1
    wine cmd /c exit </dev/null >/dev/null 2>&1
    ;;
stop) stop ;;
*)
    echo "usage: $0 start|stop" >&2
    exit 2
    ;;
esac
