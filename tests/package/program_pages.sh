#!/usr/bin/env bash
# Checks the manual page and the bash completion that the build made from the
# command table against what the program's --help says: the page renders
# without a warning, is dated as the changelog's first entry, and shows every
# subcommand with its usage line, every option, every date form, format
# directive and example of --help, and its other sections; the completion
# offers every subcommand, each subcommand's options, the choices of options
# with a fixed set (each roll mode one that busday-offset takes), the date
# words, and files after the options that name one.
#   program_pages.sh PROGRAM MAN_PAGE COMPLETION
set -euo pipefail
program=$1
page=$2
completion=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# What --help lists: the subcommands, and the options of a help text.
commands=$("$program" --help | sed -n '/^Commands:/,/^$/p' | awk 'NR > 1 && NF { print $1 }')
[ "$(wc -l <<<"$commands")" -ge 15 ] || fail "--help lists too few commands: $commands"
options_of() { "$program" "$@" --help | sed -n 's/^  \(--[a-z-]*\).*/\1/p' | sort -u; }
common=$(options_of)

# The page renders, as man shows it and warning-free through groff.
if ! man -l "$page" >/dev/null 2>"$work/man.log" || [ -s "$work/man.log" ]; then
  fail "man -l: $(cat "$work/man.log")"
fi
if ! groff -man -ww -z "$page" 2>"$work/groff.log" || [ -s "$work/groff.log" ]; then
  fail "groff warnings: $(cat "$work/groff.log")"
fi
groff -man -Tascii -P-cbou -rLL=200n "$page" >"$work/page.txt" 2>/dev/null
section_of() { # the rendered text from a subcommand's heading to the next one
  awk -v name="$1" '/^   [a-z-]+$/ { inside = ($1 == name) } inside' "$work/page.txt"
}
for option in $common; do
  grep -qE "^ +$option( |$)" "$work/page.txt" || fail "page: no entry for $option"
done
# The sections beyond the commands, each with a body.
for heading in NAME SYNOPSIS DESCRIPTION COMMANDS OPTIONS DATES FORMAT "BATCH MODE" EXAMPLES \
  "EXIT STATUS" ENVIRONMENT FILES "SEE ALSO"; do
  awk -v h="$heading" '$0 == h { inside = 1; next } /^[A-Z]/ { inside = 0 } inside && NF' \
    "$work/page.txt" | grep -q . || fail "page: no section $heading"
done
body_of() { # the rendered text of one top-level section
  awk -v h="$1" '$0 == h { inside = 1; next } /^[A-Z]/ { inside = 0 } inside' "$work/page.txt"
}
changelog=$(dirname "$0")/../../debian/changelog
released=$(date -u -d "$(sed -n 's/^ -- .*>  //p' "$changelog" | head -n 1)" +%F)
grep -qE "^daykit [0-9.]+ +$released +DAYKIT\(1\)$" "$work/page.txt" ||
  fail "page: footer not dated $released: $(tail -n 1 "$work/page.txt")"
squeezed() { tr -s ' ' | sed 's/^ //; s/ $//'; }
# Every date form and directive of --help, every example line of --help.
"$program" --help | sed -n '/^Dates are read as:/,/^$/p' | sed '1d;/^$/d' | squeezed >"$work/forms"
body_of DATES | squeezed >"$work/dates"
while read -r form; do
  grep -qxF -- "$form" "$work/dates" || fail "page, DATES: no line '$form'"
done <"$work/forms"
body_of FORMAT >"$work/format"
for directive in $("$program" --help | sed -n 's/^  \(%.\) .*/\1/p'); do
  grep -qE "^ +$directive( |$)" "$work/format" || fail "page, FORMAT: no directive $directive"
done
body_of EXAMPLES | squeezed | sed "/^$/d" >"$work/examples"
"$program" --help | sed -n '/^Examples:/,/^$/p' | sed '1d;/^$/d' | squeezed >"$work/help-examples"
cmp -s "$work/help-examples" "$work/examples" ||
  fail "page, EXAMPLES differ from --help's: $(diff "$work/help-examples" "$work/examples")"
for word in DISPLAY TZ; do
  body_of ENVIRONMENT | grep -qE "^ +$word\b" || fail "page, ENVIRONMENT: no $word"
done
body_of FILES | grep -qF libdaykit-popups1 || fail "page, FILES: no popup package"
body_of "SEE ALSO" | grep -qF 'date(1)' || fail "page, SEE ALSO: no date(1)"

for command in $commands; do
  section_of "$command" >"$work/section.txt"
  [ -s "$work/section.txt" ] || { fail "page: no section for $command"; continue; }
  usage=$("$program" "$command" --help | sed -n 's/^Usage: //p')
  grep -qF "$usage" "$work/section.txt" || fail "page, $command: no line '$usage'"
  for option in $(options_of "$command" | grep -vxF -- "$common" || true); do
    grep -qE "^ +$option( |$)" "$work/section.txt" || fail "page, $command: no entry for $option"
  done
done

# Completion: what _daykit offers for a line whose last word is being typed.
# shellcheck source=/dev/null
source "$completion"
offered() {
  COMP_WORDS=(daykit "$@")
  COMP_CWORD=$#
  COMPREPLY=()
  _daykit
  [ ${#COMPREPLY[@]} -eq 0 ] || printf '%s\n' "${COMPREPLY[@]}" | sort -u
}
expect() { # expect WHAT EXPECTED WORDS...
  local what=$1 expected=$2
  shift 2
  local got want
  got=$(offered "$@")
  want=$(sort -u <<<"$expected" | sed '/^$/d')
  [ "$got" = "$want" ] ||
    fail "completion of 'daykit $*' ($what): got [$(tr '\n' ' ' <<<"$got")]," \
      "want [$(tr '\n' ' ' <<<"$want")]"
}
expect "subcommands" "$commands" ""
expect "subcommands after a common option and its value" "$commands" --edition 16 --trim ""
expect "subcommands after help" "$commands" help ""
expect "common options" "$common" --
expect "choices of --edition" $'32\n16' --edition ""
expect "choices of --edition=, split at the =" $'32\n16' --edition = ""
expect "subcommands after --edition=16" "$commands" --edition = 16 ""
expect "free text" "" dow --style ""
dates=$'today\ntomorrow\nyesterday'
expect "the date words" "$dates" dow ""
expect "date words from t" $'today\ntomorrow' dow --trim t
expect "a second date" "$dates" work-days 2024-01-07 ""
expect "the date of an option" "yesterday" calendar --date y
expect "the date of an option after =" "$dates" calendar --date = ""
# Every option whose value is one of a fixed set, as --help lists it.
"$program" --help | sed -n 's/^  \(--[a-z-]*\) \([^ ]*|[^ ]*\) .*/\1 \2/p' >"$work/choices"
[ -s "$work/choices" ] || fail "--help lists no option with a fixed set of values"
while read -r option set; do
  expect "choices of $option" "$(tr '|' '\n' <<<"$set")" "$option" ""
done <"$work/choices"
# The roll modes, numpy's names, whose value name MODE does not list them: each
# offered, and each offered one taken by the program.
expect "choices of --roll" $'raise\nnat\nforward\nfollowing\nbackward\npreceding\nmodifiedfollowing\nmodifiedpreceding' \
  busday-offset --roll ""
expect "choices of --roll from a prefix" $'modifiedfollowing\nmodifiedpreceding' \
  busday-offset --roll = modified
for mode in $(offered busday-offset --roll ""); do
  "$program" busday-offset --roll "$mode" 2024-01-05 0 >/dev/null 2>&1 ||
    fail "completion offers --roll $mode, which busday-offset refuses"
done
# Files after the options that name one, from the current folder.
mkdir "$work/here" "$work/here/lib"
touch "$work/here/queries.txt" "$work/here/libother.so"
(
  failures=0
  cd "$work/here"
  expect "files after --input" "queries.txt" dow --input q
  expect "files after --input=" "queries.txt" dow --input = q
  expect "files after --library" $'lib\nlibother.so' --library li
  expect "files after a later --library" $'lib\nlibother.so' dow --library li
  exit "$failures"
) || failures=$((failures + $?))
expect "nothing after an unknown word" "" frobnicate ""
for command in $commands; do
  expect "$command's options" "$(options_of "$command"; echo "$common")" "$command" --
done

[ "$failures" -eq 0 ] || exit 1
echo "man page and completion cover $(wc -l <<<"$commands") subcommands"
