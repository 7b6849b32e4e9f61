#!/usr/bin/env bash
# Installs what KESTROVA needs, builds it and runs every test: the plain
# build with all tests (each GUI test program starts private X servers),
# then a build with AddressSanitizer and UndefinedBehaviorSanitizer that
# runs the tests needing no display. Each phase prints its wall time and
# the processor time of all its processes.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
jobs=$(nproc)
TIMEFORMAT="   %R s wall, %U s user, %S s system"

# Includes follow the layer order before anything is built.
scripts/check_layers.sh
# No weak symbols, every stand-in in a standins_*.cpp file.
scripts/check_standins.sh

echo "== build"
time scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKV_WERROR=ON
echo "== tests"
time ctest --test-dir build --output-on-failure -j "$jobs"

if [ "${KV_SKIP_SANITIZE:-0}" != "1" ]; then
  echo "== sanitizer build"
  time scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DKV_SANITIZE=ON -DKV_WERROR=ON \
    -DKV_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS_DEBUG="-g -O1"
  echo "== sanitizer tests"
  time env ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-asan --output-on-failure -j "$jobs" -LE gui
fi
