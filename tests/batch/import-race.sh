#!/usr/bin/env bash
# Many imports at once into one project: ten rounds of two import-samples, one round of six
# (samples and analyses mixed), one round of two 10,000-row lists. After each round every
# import that exited 0 must have all its rows in the project, and none may be refused (the
# second writer waits for the first). Prints one line per round and a summary.
# Usage: import-race.sh VINTREL-BATCH PROJECT.prj [--no-large]
set -uo pipefail

batch=${1:?vintrel-batch}
project=${2:?project.prj}
large=yes
[ "${3:-}" = --no-large ] && large=

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export VINTREL_SETTINGS=$work/Vintrel.ini
cp "$project" "$work/p.prj"

rounds=0 imports=0 ok=0 refused=0 lost=0

# round NAME KIND:ROWS ... : starts every import at once, waits for all, then counts.
round() {
    local name=$1
    shift
    local i=0 kind rows pids=() kinds=() counts=()
    for spec in "$@"; do
        kind=${spec%%:*} rows=${spec##*:}
        i=$((i + 1))
        if [ "$kind" = s ]; then
            seq 1 "$rows" | sed "s/.*/$name-$i-&,Water/" > "$work/$i.csv"
        else
            seq 1 "$rows" | sed "s/.*/$name-$i-&,HCl,1/" > "$work/$i.csv"
        fi
        kinds+=("$kind") counts+=("$rows")
    done
    for ((j = 1; j <= i; j++)); do
        local command=import-samples
        [ "${kinds[j - 1]}" = a ] && command=import-analyses
        "$batch" "$command" "$work/p.prj" "$work/$j.csv" > "$work/$j.out" 2> "$work/$j.err" &
        pids+=($!)
    done
    local roundLost=0 roundRefused=0
    for ((j = 1; j <= i; j++)); do
        local status=0
        wait "${pids[j - 1]}" || status=$?
        imports=$((imports + 1))
        if [ "$status" -ne 0 ]; then
            refused=$((refused + 1)) roundRefused=$((roundRefused + 1))
            echo "  import $j exited $status: $(tail -n 1 "$work/$j.err")"
            continue
        fi
        ok=$((ok + 1))
        local line=' Water;'
        [ "${kinds[j - 1]}" = a ] && line=' HCl; 1;'
        local found
        found=$(grep -c "^$name-$j-[0-9]*;$line" "$work/p.prj" || true)
        if [ "$found" -ne "${counts[j - 1]}" ]; then
            lost=$((lost + 1)) roundLost=$((roundLost + 1))
            echo "  import $j exited 0 but the project holds $found of its ${counts[j - 1]} rows"
        fi
    done
    rounds=$((rounds + 1))
    echo "round $name: $i imports, $roundRefused refused, $roundLost exited 0 with rows lost"
}

for r in $(seq 1 10); do
    round "R$r" s:3 s:4
done
round M s:2 a:2 s:3 a:3 s:1 a:1
[ -n "$large" ] && round L s:10000 s:10000

echo "import race: $rounds rounds, $imports imports, $ok exited 0, $refused refused, $lost lost rows after exit 0"
[ "$lost" -eq 0 ] && [ "$refused" -eq 0 ]
