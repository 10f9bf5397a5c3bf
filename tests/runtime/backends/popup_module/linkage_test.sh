#!/usr/bin/env bash
# What each file needs at run time: the public libraries only the C and C++
# run-time libraries (and the sanitizers' in a sanitizer build), the popup
# module the X libraries too; the module exports its one entry, nothing of the
# toolkit; the X11 part's objects name nothing of the toolkit, which hands
# them what they need instead.
#   linkage_test.sh LIB32 LIB16 MODULE X11_OBJECTS   (X11_OBJECTS: ;-separated)
set -euo pipefail
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
needed() { readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p'; }
runtime='^(libc\.so\.6|libm\.so\.6|libstdc\+\+\.so\.6|libgcc_s\.so\.1|libasan\.so\.[0-9]+|libubsan\.so\.[0-9]+)$'

for library in "$1" "$2"; do
  others=$(needed "$library" | grep -v -E "$runtime" || true)
  [ -z "$others" ] || fail "$library needs $(echo "$others" | tr '\n' ' ')"
done

module=$3
exports=$(nm -D --defined-only "$module" | awk '$2 ~ /^[TDBRVWi]$/ { print $3 }')
[ "$exports" = daykit_popup_module ] || fail "$module exports: $(echo "$exports" | tr '\n' ' ')"
needed "$module" | grep -x 'libX11\.so\.6' >/dev/null || fail "$module does not need libX11"
! needed "$module" | grep fltk >/dev/null || fail "$module needs a toolkit library at run time"
IFS=';' read -r -a x11_objects <<<"$4"
[ "${#x11_objects[@]}" -gt 0 ] || fail "no objects of the X11 part"
for object in "${x11_objects[@]}"; do
  toolkit=$(nm -C "$object" | grep -E 'Fl_|fl_|Fl::' || true)
  [ -z "$toolkit" ] || fail "$object names the toolkit: $toolkit"
done
echo "PASS: linkage"
