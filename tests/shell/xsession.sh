#!/usr/bin/env bash
# One scripted session of the real program under Xvfb, driven by the keyboard with xdotool:
# open a project, type two samples and two analyses into the tables, save with Ctrl+S, quit
# through the File menu, and compare the saved file with the expected bytes.
# Usage: xsession.sh VINTREL EXPECTED.prj   (exit 77: skipped, a tool is missing)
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
        > "$work/session.prj"
    export VINTREL_SETTINGS="$work/Vintrel.ini" XDG_RUNTIME_DIR="$work"
    unset QT_QPA_PLATFORM
    xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$app" "$work/session.prj" --inside \
        > "$work/session.log" 2>&1 || { cat "$work/session.log"; exit 1; }
    if ! cmp "$work/session.prj" "$expected"; then
        echo "saved project differs from $expected:"
        od -c "$work/session.prj" | head -40
        cat "$work/session.log"
        exit 1
    fi
    echo "saved project matches $expected"
    exit 0
fi

# Inside the X server: $2 is the project to work on.
project=$2
"$app" "$project" & pid=$!
win=$(timeout 20 xdotool search --sync --onlyvisible --name 'session.prj - Vintrel' | head -n 1)
xdotool windowactivate --sync "$win" 2> /dev/null || true
xdotool windowfocus --sync "$win"
sleep 0.5
type_row() {  # one row of a table: the cells separated by Tab, Tab to the next row
    for cell in "$@"; do
        xdotool type --delay 40 "$cell"
        xdotool key Tab
        sleep 0.2
    done
}
xdotool key ctrl+Next  # the Sample tab; its table takes the focus
sleep 0.5
type_row MW-1 Water
type_row MW-2 Soil
xdotool key ctrl+Next  # the Analysis tab
sleep 0.5
type_row Metals HNO3 2
type_row VOCs HCl 3
xdotool key ctrl+s
sleep 1
xdotool key alt+f
sleep 0.5
xdotool key x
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
