#!/usr/bin/env bash
# Builds and runs the consumers against an installed DayKit, as a first host
# would: C through pkg-config and through find_package from a C-only project,
# C++ through find_package without naming a language standard; and checks
# that daykit.hpp, below C++20, stops with its one line. The business
# calendars' consumers too, where their package is installed.
#
# usage: build_consumers.sh WORK_DIR [EXTRA_FLAGS]
#   The installation is found through PKG_CONFIG_PATH and CMAKE_PREFIX_PATH
#   (nothing to set for /usr). EXTRA_FLAGS: compiler and linker flags for the
#   consumers (the sanitizers of a sanitized build).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$1
flags=${2:-}
mkdir -p "$work"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# cmake_consumer NAME LANGUAGE_FLAGS_VARIABLE: configures, builds and runs one.
cmake_consumer() {
  local name=$1 flags_variable=$2
  cmake -S "$here/$name" -B "$work/$name" -DCMAKE_BUILD_TYPE=Release \
    "-D$flags_variable=-Wall -Wextra -Werror $flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" \
    >"$work/$name.configure.log" 2>&1 ||
    { cat "$work/$name.configure.log"; fail "configuring $name"; }
  cmake --build "$work/$name" >"$work/$name.build.log" 2>&1 ||
    { cat "$work/$name.build.log"; fail "building $name"; }
  "$work/$name/consumer" || fail "$name"
}

# C through pkg-config, the 32-bit edition.
read -r -a pc_flags <<<"$(pkg-config --cflags --libs daykit32)"
read -r -a extra <<<"$flags"
cc -std=c99 -Wall -Wextra -Werror ${extra[@]+"${extra[@]}"} "$here/consumer_c/main.c" \
  -o "$work/consumer_c_pkgconfig" "${pc_flags[@]}" \
  -Wl,-rpath,"$(pkg-config --variable=libdir daykit32)"
"$work/consumer_c_pkgconfig" || fail "C consumer through pkg-config"

cmake_consumer consumer_c CMAKE_C_FLAGS
cmake_consumer consumer_cpp CMAKE_CXX_FLAGS

# The business calendars, where they are installed: C through pkg-config, C++
# through find_package's component business.
business=""
if pkg-config --exists daykit-business; then
  read -r -a business_flags <<<"$(pkg-config --cflags --libs daykit-business)"
  cc -std=c99 -Wall -Wextra -Werror ${extra[@]+"${extra[@]}"} "$here/consumer_business/main.c" \
    -o "$work/consumer_business_pkgconfig" "${business_flags[@]}" \
    -Wl,-rpath,"$(pkg-config --variable=libdir daykit-business)"
  "$work/consumer_business_pkgconfig" >/dev/null || fail "business C consumer through pkg-config"
  cmake_consumer consumer_business CMAKE_CXX_FLAGS
  business=", business calendars (pkg-config C, CMake C++)"
fi

# Below C++20 the header gives one error, its own, and nothing from <chrono>.
includedir=$(pkg-config --variable=includedir daykit32)
printf '#include <daykit.hpp>\nint main() { return 0; }\n' >"$work/old_standard.cpp"
if c++ -std=c++17 -fsyntax-only -I"$includedir" "$work/old_standard.cpp" 2>"$work/old_standard.log"; then
  fail "daykit.hpp compiled below C++20"
fi
errors=$(grep -c 'error:' "$work/old_standard.log" || true)
if ! grep -q 'error: #error "daykit.hpp needs C++20' "$work/old_standard.log" ||
  [ "$errors" -ne 1 ]; then
  cat "$work/old_standard.log"
  fail "daykit.hpp below C++20: not the one #error line"
fi
echo "consumers built and ran: C (pkg-config, CMake C only), C++ (CMake, default standard)$business"
