#!/usr/bin/env bash
# Times whole print runs to PDF: type 9, numbering and bar code on, four project lines,
# date and time filled, at 1,000, 10,000 and 100,000 labels. Prints wall seconds and peak
# resident memory of each run. Usage: bench/run.sh [BUILD_DIR] [COUNTS...]
# SYMBOLOGY=code128|datamatrix|qr times the runs with that bar code instead of Code 39.
set -euo pipefail
build=${1:-build}
shift || true
counts=("$@")
[ ${#counts[@]} -gt 0 ] || counts=(1000 10000 100000)
here=$(cd "$(dirname "$0")" && pwd)
batch=$(cd "$build" && pwd)/vintrel-batch
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen VINTREL_SETTINGS="$work/Vintrel.ini"
printf '%10s %10s %12s %10s\n' labels seconds peak_MB pdf_MB
for n in "${counts[@]}"; do
    "$here/make_project.sh" "$n" "$work/bench.prj"
    /usr/bin/time -f '%e %M' -o "$work/time" \
        "$batch" print "$work/bench.prj" --pdf "$work/bench.pdf" --date 12/15/26 --time 13:30 \
        ${SYMBOLOGY:+--symbology "$SYMBOLOGY"} > /dev/null
    read -r secs kb < "$work/time"
    size=$(stat -c %s "$work/bench.pdf")
    awk -v n="$n" -v s="$secs" -v kb="$kb" -v b="$size" \
        'BEGIN { printf "%10s %10s %12.1f %10.1f\n", n, s, kb / 1024, b / 1048576 }'
done
