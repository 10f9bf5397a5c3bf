#!/usr/bin/env bash
# Checks the manual page and the bash completion that the build made from the
# command table against what the program's --help says: the page renders
# without a warning and shows every subcommand with its usage line and every
# option; the completion offers every subcommand, each subcommand's options
# and the choices of --edition.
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
expect "a date word" "today" dow --trim to
expect "nothing after an unknown word" "" frobnicate ""
for command in $commands; do
  expect "$command's options" "$(options_of "$command"; echo "$common")" "$command" --
done

[ "$failures" -eq 0 ] || exit 1
echo "man page and completion cover $(wc -l <<<"$commands") subcommands"
