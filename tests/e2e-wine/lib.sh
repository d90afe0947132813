# Sourced by the tests here: an X server of the test's own, a copy of the build's Wine prefix,
# the program under Wine, finding its windows and typing into them, and the cleanup.
# The caller sets: program (the .exe), template (the build's prefix), out (the build folder).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/e2e.sh"

# No Russian or Greek locale anywhere (e2e.sh sets a plain UTF-8 one): the Cyrillic and Greek
# names must come through the wide API. Wine is kept quiet.
export WINEDEBUG=-all

: "${program:?}" "${template:?}" "${out:?}"
program=$(realpath "$program")
exe_name=$(basename "$program")
name=$(basename "$0" .sh)
shots=$out/shots
# The prefix is copied for this test alone: with a wineserver of its own, its desktop process
# draws on this test's display (not on none, as the build's other Wine tests may have started
# it), and killing it touches nobody else.
export WINEPREFIX=$out/$name-wineprefix

xvfb_pid= app_pid= work=
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    [ -n "$work" ] && rm -rf "$work"
    rm -rf "$WINEPREFIX"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    describe_x_server
    local said=
    [ -z "$work" ] || said=$(grep -v "FS volume label" "$work/wine.log" 2>/dev/null | tail -n 20) || true
    [ -z "$said" ] || printf "Wine said (but for the file dialog's noise):\n%s\n" "$said" >&2
    [ -n "${DISPLAY:-}" ] && import -window root "$shots/$name-failure.png" 2>/dev/null &&
        echo "screen at the failure: $shots/$name-failure.png" >&2
    exit 1
}
step() { echo "-- $*"; }

mkdir -p "$shots"
rm -f "$shots/$name-failure.png"
work=$(mktemp -d)
# The program runs here, so its file dialog opens here; the archives go here too.
files=$work/files
mkdir "$files"

# A run that was killed may have left its Wine processes behind in the copy.
if [ -d "$WINEPREFIX" ]; then
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    rm -rf "$WINEPREFIX"
fi
[ -f "$template/system.reg" ] || fail "no Wine prefix at $template (the build makes it)"
# The unit tests may be using the template meanwhile (temporary files come and go in it), and
# cp fails on a file that vanishes under it: a few tries.
copy_prefix() { rm -rf "$WINEPREFIX" && cp -a "$template" "$WINEPREFIX"; }
wait_for 10 copy_prefix 2>/dev/null || copy_prefix || fail "could not copy the Wine prefix $template"

start_xvfb 1024x768 || fail "no X server of our own would start"

# Starts the program in $files, with any arguments for wine before it and those in the array
# program_args after it. Wine's first start in a prefix can take some 20 seconds, later ones a few.
program_args=()
start_program() {
    (cd "$files" && exec wine "$@" "$program" "${program_args[@]}") >>"$work/wine.log" 2>&1 &
    app_pid=$!
}

dialog_title='^Выбор файла\.\.\.$'
# The error box is captioned with the program's file name up to its first dot, the first
# letter as it is and the rest in lower case.
box_name=${exe_name%%.*}
box_name_rest=${box_name:1}
box_name=${box_name:0:1}${box_name_rest,,}
box_title="^$box_name\$"

# The one visible window titled by the regular expression $1, in $found: of the program, or
# with $2 = any of any process (inside a Wine desktop the windows are the desktop's).
found=
find_titled() {
    local by_pid=()
    [ "${2:-}" = any ] || by_pid=(--pid "$app_pid")
    found=$(xdotool search --all --onlyvisible "${by_pid[@]}" --name "$1" 2>/dev/null | head -n1)
    [ -n "$found" ]
}
gone() { ! find_titled "$@"; }
# As find_titled, and fails at once if the program has ended meanwhile.
appeared() {
    find_titled "$@" && return
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended before its window appeared"
    return 1
}

# Without a window manager the program gets the keyboard only once told so. The X focus stays
# on the main window while the dialog and the box are up; Wine hands them the keys.
focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
focus() {
    xdotool windowfocus "$1"
    wait_for 10 focused "$1"
}

# Opens the file dialog with the button of $window: Return on it ($1 = Return) or a click.
open_dialog() {
    if [ "$1" = click ]; then
        eval "$(xdotool getwindowgeometry --shell "$window")"
        xdotool mousemove $((X + 345)) $((Y + 56)) click 1 # the middle of "Unpack..."
    else
        xdotool key Return
    fi
    wait_for 30 find_titled "$dialog_title" && return
    find_titled "$box_title" && fail "an error box stood in the way of the dialog"
    fail "$1 on the button opened no dialog titled 'Выбор файла...'"
}

# The name Wine gives a Linux path: drive Z: is the root.
winpath() { local p=${1//\//\\}; echo "Z:$p"; }

# Types $1 into the window with the focus. xdotool types a letter the keyboard map lacks by
# binding it to a spare key just for the press; Wine looks the key up again a moment later, so
# such letters get time of their own, or they come out as other letters. ASCII goes at once.
type_text() {
    local text=$1 run= c i
    for ((i = 0; i < ${#text}; i++)); do
        c=${text:i:1}
        if [[ $c == [[:ascii:]] ]]; then
            run+=$c
            continue
        fi
        [ -z "$run" ] || xdotool type --delay 10 -- "$run"
        run=
        xdotool type --delay 400 -- "$c"
    done
    [ -z "$run" ] || xdotool type --delay 10 -- "$run"
}

# Asks the window to close as its close box would (WM_CLOSE; Alt+F4 needs a window manager)
# and checks that the program ends with status 0.
close_program() {
    wine taskkill /im "$exe_name" >/dev/null 2>&1 || fail "taskkill could not reach $exe_name"
    wait_for 20 bash -c "! kill -0 $app_pid 2>/dev/null" || fail "the program did not end on WM_CLOSE"
    local status=0
    wait "$app_pid" || status=$?
    app_pid=
    [ "$status" = 0 ] || fail "the program ended with status $status"
}
