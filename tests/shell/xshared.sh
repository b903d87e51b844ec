#!/usr/bin/env bash
# Shared use, scripted under Xvfb with xdotool: while the window has site.prj open, another
# program adds a section to the settings file and changes the project. Ctrl+S must ask
# (Escape: Cancel, the other program's project stays), SIGTERM must close the window with
# exit 0, and the settings file must hold both the other program's section and the window's
# values. A recovery copy left by a program that is gone is offered at start (Escape: Later).
# Usage: xshared.sh VINTREL PROJECT.prj [SHOTS_DIR]   (exit 77: skipped, a tool is missing)
set -euo pipefail

app=${1:?vintrel}
project=${2:?project.prj}
shots=${3:-}

if [ "${4:-}" != --inside ]; then
    for tool in xvfb-run xdotool; do
        command -v "$tool" > /dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
    done
    # The window must be a real X client that xdotool can find, whatever the caller runs Qt on.
    unset QT_QPA_PLATFORM
    exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$app" "$project" "$shots" --inside
fi

work=$(mktemp -d)
pid=
# Whatever stops the script, the window goes with it: a window left running keeps the test's
# output open and the test would wait for its time-out.
trap '[ -n "$pid" ] && kill -KILL "$pid" 2> /dev/null; rm -rf "$work"' EXIT
cp "$project" "$work/site.prj"
export VINTREL_SETTINGS=$work/Vintrel.ini
printf '[Settings]\nDotPrinter=1\n' > "$VINTREL_SETTINGS"
cp "$work/site.prj" "$work/Vintrel-recovery-3999999.prj"
printf 'Project=%s\nWritten=2026-12-16 05:30\n' "$work/site.prj" > "$work/Vintrel-recovery-3999999.txt"
shot() { if [ -n "$shots" ] && command -v import > /dev/null; then import -window root "$shots/$1"; fi; }

# The first visible window whose title matches $1, waiting up to 60 s (a loaded machine is slow
# to start the program); the script fails naming what did not come.
window() {
    local found
    found=$(timeout 60 xdotool search --sync --onlyvisible --name "$1" 2> /dev/null | head -n 1) || true
    [ -n "$found" ] || { echo "FAIL: no window \"$1\" appeared"; cat "$work/err.txt"; exit 1; }
    echo "$found"
}
press() {  # key $2 in window $1
    xdotool windowactivate --sync "$1" 2> /dev/null || true
    xdotool windowfocus --sync "$1" 2> /dev/null || true
    sleep 0.3
    xdotool key --clearmodifiers "$2"
}
gone() {  # wait up to 30 s until window $1 is closed
    for _ in $(seq 150); do
        xdotool getwindowname "$1" > /dev/null 2>&1 || return 0
        xdotool search --onlyvisible --name '^Vintrel$' 2> /dev/null | grep -qx "$1" || return 0
        sleep 0.2
    done
    echo "FAIL: window \"$(xdotool getwindowname "$1")\" stayed open"
    exit 1
}

"$app" "$work/site.prj" > "$work/out.txt" 2> "$work/err.txt" &
pid=$!
offer=$(window '^Vintrel$')
sleep 0.5
shot recovery-offer.png
press "$offer" Escape  # Later
gone "$offer"
main=$(window 'site.prj - Vintrel')
printf '\n[Calibration\\PDF]\nOffsetX=0.05\n' >> "$VINTREL_SETTINGS"
echo "theirs" >> "$work/site.prj"
press "$main" ctrl+s
question=$(window '^Vintrel$')
sleep 0.5
shot project-changed.png
press "$question" Escape  # Cancel
gone "$question"
kill -TERM "$pid"
for _ in $(seq 150); do
    kill -0 "$pid" 2> /dev/null || break
    sleep 0.2
done
kill -0 "$pid" 2> /dev/null && { echo "FAIL: the window did not end 30 s after SIGTERM"; exit 1; }
status=0
wait "$pid" || status=$?
pid=
fail=0
[ "$status" = 0 ] || { echo "FAIL: exit status $status after SIGTERM"; fail=1; }
tail -c 7 "$work/site.prj" | grep -q theirs || { echo "FAIL: Save wrote over the other program's project"; fail=1; }
grep -q '^OffsetX=0.05' "$VINTREL_SETTINGS" || { echo "FAIL: the other program's settings were lost"; fail=1; }
grep -q '^DefaultLabel=' "$VINTREL_SETTINGS" || { echo "FAIL: the window's settings were not written"; fail=1; }
[ -e "$work/Vintrel-recovery-3999999.prj" ] || { echo "FAIL: Later removed the recovery copy"; fail=1; }
[ "$fail" = 0 ] && echo "PASS"
exit "$fail"
