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
    exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$app" "$project" "$shots" --inside
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$project" "$work/site.prj"
export VINTREL_SETTINGS=$work/Vintrel.ini
printf '[Settings]\nDotPrinter=1\n' > "$VINTREL_SETTINGS"
cp "$work/site.prj" "$work/Vintrel-recovery-3999999.prj"
printf 'Project=%s\nWritten=2026-12-16 05:30\n' "$work/site.prj" > "$work/Vintrel-recovery-3999999.txt"
shot() { if [ -n "$shots" ] && command -v import > /dev/null; then import -window root "$shots/$1"; fi; }

"$app" "$work/site.prj" 2> "$work/err.txt" &
pid=$!
sleep 6
shot recovery-offer.png
xdotool key --clearmodifiers Escape  # Later
sleep 2
printf '\n[Calibration\\PDF]\nOffsetX=0.05\n' >> "$VINTREL_SETTINGS"
echo "theirs" >> "$work/site.prj"
win=$(xdotool search --name "site.prj" | head -1)
xdotool windowfocus "$win"
sleep 0.5
xdotool key --clearmodifiers ctrl+s
sleep 3
shot project-changed.png
xdotool key --clearmodifiers Escape  # Cancel
sleep 1
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
fail=0
[ "$status" = 0 ] || { echo "FAIL: exit status $status after SIGTERM"; fail=1; }
tail -c 7 "$work/site.prj" | grep -q theirs || { echo "FAIL: Save wrote over the other program's project"; fail=1; }
grep -q '^OffsetX=0.05' "$VINTREL_SETTINGS" || { echo "FAIL: the other program's settings were lost"; fail=1; }
grep -q '^DefaultLabel=' "$VINTREL_SETTINGS" || { echo "FAIL: the window's settings were not written"; fail=1; }
[ -e "$work/Vintrel-recovery-3999999.prj" ] || { echo "FAIL: Later removed the recovery copy"; fail=1; }
[ "$fail" = 0 ] && echo "PASS"
exit "$fail"
