#!/bin/sh
# batch-manpage.sh PROGRAM TEMPLATE VERSION OUT
#
# vintrel-batch(1): the prose of TEMPLATE, its @SYNOPSIS@, @OPTIONS@ and @COMMANDS@ lines
# replaced by what the program's own --help says (each command's synopsis, arguments and
# options with their help lines). An option added in a command's Declare reaches the manual
# page by itself; what --help does not say (exit status, files, examples) is in the template.
set -eu
program=$1 template=$2 version=$3 out=$4
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$program" --help > "$work/main"
commands=$(awk '/^Subcommands:/ { on = 1; next } /^[^ ]/ { on = 0 } on && /^  [a-z]/ { print $1 }' "$work/main")
if [ -z "$commands" ]; then
  echo "batch-manpage.sh: '$program --help' lists no commands" >&2
  exit 1
fi
: > "$work/help"
for c in $commands; do
  printf '@COMMAND %s\n' "$c" >> "$work/help"
  "$program" "$c" --help >> "$work/help"
done
awk -v mode=synopsis -f "$here/clihelp2roff.awk" "$work/main" "$work/help" > "$work/synopsis"
awk -v mode=options -f "$here/clihelp2roff.awk" "$work/main" > "$work/options"
awk -v mode=commands -f "$here/clihelp2roff.awk" "$work/help" > "$work/commands"

awk -v version="$version" -v dir="$work" '
  /^@(SYNOPSIS|OPTIONS|COMMANDS)@$/ {
    file = dir "/" tolower(substr($0, 2, length($0) - 2))
    while ((getline text < file) > 0) print text
    next
  }
  { gsub(/@VERSION@/, version); print }
' "$template" > "$out.tmp"
mv "$out.tmp" "$out"
