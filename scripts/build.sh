#!/usr/bin/env bash
# build.sh DIR [cmake options...]: configures (once) and builds with Ninja.
set -euo pipefail
dir=$1; shift
src=$(cd "$(dirname "$0")/.." && pwd)
# Compile lines name files relative to the source folder, and the compiler
# cache ignores the working folder, so a clone in another folder reuses what
# any other clone compiled.
export CCACHE_BASEDIR="$src"
export CCACHE_NOHASHDIR=true
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S "$src" -B "$dir" -G Ninja "$@"
fi
cmake --build "$dir" -j "$(nproc)"
