#!/usr/bin/env bash
# Runs one example host for each edition and compares what it prints with the
# daykit program's answers to the same calls. The library folder it is given
# holds only the versioned files, as the run-time packages install them.
#   example_output.sh PROGRAM LIB_DIR c|cpp|python|csharp WHERE
# WHERE: the C host; the C++ hosts' path without the edition (…/example_cpp
# for example_cpp32 and example_cpp16); the Python script (run by $PYTHON,
# else python3); the C# folder.
# shellcheck source=tests/support/harness.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/harness.sh"
program=$1
lib_dir=$2
kind=$3
where=$4
mkdir "$work/lib"
for name in libdaykit32 libdaykit16 libdaykit-business; do
  ln -s "$(realpath "$lib_dir/$name.so.1")" "$work/lib/$name.so.1"
done

d() { "$program" "$@"; }
day=2024-01-05
expected="dow: [$(d dow $day)]
moy: [$(d moy $day)]
cadate: [$(d cadate $day)]
since_boy: $(d since-boy $day)
days_eoy: $(d days-eoy $day)
days_between 2024-01-01: $(d days-between $day 2024-01-01)
in_range 2024-01-01 2024-01-31: $(d in-range $day 2024-01-01 2024-01-31)
quarter_year 2023-07-01: $(d quarter $day 2023-07-01)
work_days 2024-01-31: $(d work-days $day 2024-01-31)
bdate 1: [$(d cadate "$(d bdate $day 1)")]
round_off 1234.567 0.05: $(printf %.2f "$(d round-off 1234.567 0.05)")
conv_hours 1030: $(d conv-hours 1030)"

case $kind in
  c) run() { "$where" "$1"; } ;;
  cpp) run() { "$where$1"; } ;;
  python) run() { "${PYTHON:-python3}" "$where" "$1"; } ;;
  csharp)
    for tool in mcs mono; do
      command -v $tool >/dev/null || fail "no $tool (Debian: mono-mcs, mono-runtime)"
    done
    cp "$where/Host.cs" "$where/Host.exe.config" "$work/"
    mcs -unsafe -warnaserror -out:"$work/Host.exe" "$work/Host.cs" >"$work/mcs.log" ||
      { cat "$work/mcs.log" >&2; exit 1; }
    run() { mono "$work/Host.exe" "$@"; }
    ;;
  *) echo "unknown host kind $kind" >&2; exit 2 ;;
esac

failures=0
for edition in 32 16; do
  got=$(LD_LIBRARY_PATH=$work/lib run $edition 2>"$work/err") || {
    echo "FAIL: the $kind host, edition $edition, failed: $(cat "$work/err")" >&2
    failures=$((failures + 1))
    continue
  }
  if [ "$got" != "$expected" ]; then
    echo "FAIL: the $kind host, edition $edition:" >&2
    diff <(echo "$expected") <(echo "$got") >&2 || true
    failures=$((failures + 1))
  fi
done
# The C# host also counts business days through daykit-business, with the
# holidays the library reads from a file: ISO lines, and an iCalendar file
# with a byte-order mark, a rule and a meeting that is no holiday.
if [ "$kind" = csharp ]; then
  echo 2024-01-01 >"$work/holidays.txt"
  printf '\xef\xbb\xbfBEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20240101\r\nRRULE:FREQ=MONTHLY;BYDAY=-1FR\r\nEND:VEVENT\r\nBEGIN:VEVENT\r\nDTSTART:20240110T090000\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n' \
    >"$work/holidays.ics"
  for file in holidays.txt holidays.ics; do
    count="busday_count 2024-01-01 2024-02-01: $(d busday-count --holidays "$work/$file" 2024-01-01 2024-02-01)"
    got=$(LD_LIBRARY_PATH=$work/lib run business "$work/$file" 2>"$work/err") || got="failed: $(cat "$work/err")"
    if [ "$got" != "$count" ]; then
      echo "FAIL: the $kind host's business-day count with $file: $got, expected $count" >&2
      failures=$((failures + 1))
    fi
  done
  # A refused file: the reason, FILE:LINE, on stderr.
  printf 'BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART;VALUE=DATE:2024013x\r\n' >"$work/bad.ics"
  if LD_LIBRARY_PATH=$work/lib run business "$work/bad.ics" 2>"$work/err" ||
     ! grep -qF "Host: $work/bad.ics:3: DTSTART '2024013x' is not a date" "$work/err"; then
    echo "FAIL: the $kind host's refused holiday file: $(cat "$work/err")" >&2
    failures=$((failures + 1))
  fi
fi
[ "$failures" -eq 0 ] || exit 1
echo "the $kind host prints daykit's answers for $day with both editions"
