#!/usr/bin/env bash
# Undo in the real program under Xvfb, driven by the keyboard with xdotool: two sample names
# typed with Enter between them (both kept), a paste undone with Ctrl+Z and redone with Ctrl+Y,
# another undone, redone with Ctrl+Shift+Z and undone again, two rows taken out with
# Edit > Delete Row(s) and put back with Ctrl+Z; then Ctrl+S, and the saved project must be
# the expected bytes. With VINTREL_SCREENSHOTS=DIR it leaves pictures of the Edit menu and of
# the table after Delete Row(s) there.
# Usage: xundo.sh VINTREL EXPECTED.prj   (exit 77: skipped, a tool is missing)
set -euo pipefail

app=${1:?vintrel}
expected=${2:?expected.prj}

if [ "${3:-}" != --inside ]; then
    for tool in xvfb-run xdotool; do
        if ! command -v "$tool" > /dev/null; then
            echo "SKIP: $tool is not installed (make deps installs it)"
            exit 77
        fi
    done
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    # A project with the new-project values, so Ctrl+S saves without asking for a name.
    printf 'Version 3.0.1\r\nLine 1\r\nLine 2\r\nLine 3\r\nLine 4\r\n0 0 9 0 0 1 0 0\r\n0\r\n0\r\n\r\n' \
        > "$work/undo.prj"
    export VINTREL_SETTINGS="$work/Vintrel.ini" XDG_RUNTIME_DIR="$work"
    unset QT_QPA_PLATFORM
    xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$app" "$work/undo.prj" --inside \
        > "$work/session.log" 2>&1 || { cat "$work/session.log"; exit 1; }
    if ! cmp "$work/undo.prj" "$expected"; then
        echo "saved project differs from $expected:"
        od -c "$work/undo.prj" | head -40
        cat "$work/session.log"
        exit 1
    fi
    echo "saved project matches $expected"
    exit 0
fi

# Inside the X server: $2 is the project to work on.
project=$2
shots=${VINTREL_SCREENSHOTS:-}
"$app" "$project" & pid=$!
win=$(timeout 20 xdotool search --sync --onlyvisible --name 'undo.prj - Vintrel' | head -n 1)
xdotool windowactivate --sync "$win" 2> /dev/null || true
xdotool windowfocus --sync "$win"
sleep 0.5
shot() {  # the window and what opens over it
    if [ -n "$shots" ] && command -v import > /dev/null; then
        sleep 0.5
        eval "$(xdotool getwindowgeometry --shell "$win")"
        import -window root -crop "$((WIDTH + 2))x$((HEIGHT + 40))+$((X - 1))+$((Y - 30))" \
            "$shots/$1"
    fi
}
keys() {  # one key at a time, with time for the window to answer
    for k in "$@"; do
        xdotool key "$k"
        sleep 0.3
    done
}
edit_menu() {  # by the mouse
    xdotool mousemove --window "$win" 57 10 click 1
    sleep 0.5
}
name() {  # a name into the current cell, ended with Enter
    xdotool type --delay 40 "$1"
    keys Return
}
keys ctrl+Next  # the Sample tab; its table takes the focus at row 1
name MW-1
name MW-2
edit_menu
shot edit-menu.png
keys Escape Escape  # the menu, then the menu bar's keyboard mode
# Row 2 copied into row 3; the paste undone, then redone.
keys Up ctrl+c Down ctrl+v ctrl+z ctrl+y
# Row 1 copied into row 4; undone, redone with the other key, undone again.
keys Up Up ctrl+c Down Down Down ctrl+v ctrl+z ctrl+shift+z ctrl+z
# Rows 1 and 2 out through the menu, and back.
keys Up Up Up shift+Down
edit_menu
keys d
shot delete-rows.png
keys ctrl+z
keys ctrl+s
sleep 1
keys alt+f x
for _ in $(seq 50); do
    kill -0 "$pid" 2> /dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2> /dev/null; then
    echo "vintrel did not end after File > Exit"
    kill "$pid"
    exit 1
fi
wait "$pid"
