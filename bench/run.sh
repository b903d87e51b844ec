#!/usr/bin/env bash
# Times whole print runs to PDF: type 9, numbering and bar code on, four project lines,
# date and time filled, at 3,000, 10,000 and 100,000 labels. For each count it prints the
# median over RUNS runs (default 5) of the start-up (the same command with --dry-run: the
# project read, its checks and the fonts, nothing drawn), of the whole run's wall seconds and
# of its CPU seconds (user + system), then the largest peak resident memory and the PDF's size.
# Usage: bench/run.sh [BUILD_DIR] [COUNTS...]
# SYMBOLOGY=code128|datamatrix|qr times the runs with that bar code instead of Code 39.
# COMPACT=1 writes the smaller PDF (print --compact).
# BEFORE=OTHER_BUILD_DIR also times OTHER_BUILD_DIR's vintrel-batch, each of its runs right
# after the same run of BUILD_DIR, so that both see the same load; the rows say which is which.
# CPU seconds depend less on what else the machine runs than wall seconds do; `uptime` is
# printed first to show the load.
set -euo pipefail
build=${1:-build}
shift || true
counts=("$@")
[ ${#counts[@]} -gt 0 ] || counts=(3000 10000 100000)
runs=${RUNS:-5}
here=$(cd "$(dirname "$0")" && pwd)
builds=("$(cd "$build" && pwd)")
[ -z "${BEFORE:-}" ] || builds+=("$(cd "$BEFORE" && pwd)")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen VINTREL_SETTINGS="$work/Vintrel.ini"
options=(--date 12/15/26 --time 13:30 ${SYMBOLOGY:+--symbology "$SYMBOLOGY"})
[ -z "${COMPACT:-}" ] || options+=(--compact)

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# One run of build $1 with extra arguments; appends "wall cpu peak_kB" to $work/$2.
timed() {
    local dir=$1 log=$2
    shift 2
    /usr/bin/time -f '%e %U %S %M' -o "$work/time" \
        "$dir/vintrel-batch" print "$work/bench.prj" --pdf "$work/bench.pdf" "${options[@]}" "$@" \
        > /dev/null
    read -r wall user sys kb < "$work/time"
    awk -v w="$wall" -v u="$user" -v s="$sys" -v k="$kb" 'BEGIN { print w, u + s, k }' >> "$work/$log"
}

uptime
printf '%8s %-7s %10s %10s %10s %10s %8s\n' labels build startup_s seconds cpu_s peak_MB pdf_MB
for n in "${counts[@]}"; do
    "$here/make_project.sh" "$n" "$work/bench.prj"
    for b in "${!builds[@]}"; do
        rm -f "$work/dry$b" "$work/run$b"
    done
    for ((r = 0; r < runs; ++r)); do
        for b in "${!builds[@]}"; do
            timed "${builds[$b]}" "dry$b" --dry-run
            timed "${builds[$b]}" "run$b"
            size[$b]=$(stat -c %s "$work/bench.pdf")
        done
    done
    for b in "${!builds[@]}"; do
        name=$([ "$b" = 0 ] && echo this || echo before)
        startup=$(cut -d' ' -f1 "$work/dry$b" | median)
        secs=$(cut -d' ' -f1 "$work/run$b" | median)
        cpu=$(cut -d' ' -f2 "$work/run$b" | median)
        kb=$(cut -d' ' -f3 "$work/run$b" | sort -g | tail -n 1)
        awk -v n="$n" -v name="$name" -v st="$startup" -v s="$secs" -v c="$cpu" -v kb="$kb" \
            -v bytes="${size[$b]}" \
            'BEGIN { printf "%8s %-7s %10.3f %10.3f %10.3f %10.1f %8.2f\n", n, name, st, s, c,
                     kb / 1024, bytes / 1048576 }'
    done
done
