#!/usr/bin/env bash
# Runs every harness for SECONDS seconds each, one after another: fuzz/run.sh BUILD SECONDS [NAME...]
# New inputs go to BUILD/fuzz-corpus/NAME (the seeds in fuzz/corpus/NAME stay as they are);
# an input that breaks a harness is kept as BUILD/fuzz-artifacts/NAME-crash-... and the run fails.
set -uo pipefail
build=${1:?usage: fuzz/run.sh BUILD SECONDS [NAME...]}
seconds=${2:?usage: fuzz/run.sh BUILD SECONDS [NAME...]}
shift 2
here=$(cd "$(dirname "$0")" && pwd)
names=("$@")
[ ${#names[@]} -gt 0 ] || names=(project group_file settings labels)
status=0
for name in "${names[@]}"; do
  exe=$build/fuzz/fuzz_$name
  [ -x "$exe" ] || { echo "fuzz: $exe is not built" >&2; status=1; continue; }
  mkdir -p "$build/fuzz-corpus/$name" "$build/fuzz-artifacts"
  echo "== fuzz_$name for ${seconds}s"
  if ! QT_QPA_PLATFORM=offscreen "$exe" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$build/fuzz-artifacts/$name-" \
      "$build/fuzz-corpus/$name" "$here/corpus/$name" 2>"$build/fuzz-$name.log"; then
    status=1
    tail -n 40 "$build/fuzz-$name.log" >&2
    echo "fuzz_$name FAILED (log: $build/fuzz-$name.log)" >&2
  fi
  grep -E '^(#[0-9]+ +DONE|stat::number_of_executed_units|Done [0-9]+ runs)' "$build/fuzz-$name.log" | tail -n 2
done
exit $status
