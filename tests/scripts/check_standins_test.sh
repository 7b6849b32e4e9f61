#!/usr/bin/env bash
# check_standins_test.sh SOURCE_DIR: runs scripts/check_standins.sh on a
# small tree that keeps the rules and on copies with one violation planted
# each (a weak symbol, a stand-in outside a standins_*.cpp file, a stand-in
# file named otherwise, and a weak symbol planted in a copy of the real
# sources); the clean tree must pass and every planted one must fail, naming
# the file and line.
set -uo pipefail
src=$1
check="$src/scripts/check_standins.sh"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0

expect() {  # expect STATUS TREE TEXT: the check's exit status and a text in its output
  local want=$1 tree=$2 text=$3 out status
  out=$(bash "$check" "$tree" 2>&1)
  status=$?
  if [ "$status" -ne "$want" ] || ! grep -qF -- "$text" <<<"$out"; then
    echo "FAIL: $tree: expected status $want and \"$text\", got status $status:"
    echo "$out"
    failures=$((failures + 1))
  fi
}

clean="$tmp/clean"
mkdir -p "$clean/base" "$clean/model" "$clean/graphics"
cat >"$clean/base/command_standins.cpp" <<'CPP'
void standin_command(const char* keyword) { print(keyword); }
CPP
cat >"$clean/model/standins_files.cpp" <<'CPP'
#include "base/command_standins.h"

void file_export() { standin_command("KVMENUFILEEXPORT"); }
int count_things(int& n) {
  standin_command("count_things");
  return n = 0;
}
void reset_things() {}
CPP
cat >"$clean/model/parts.cpp" <<'CPP'
int NPART = 0;
void delete_part() { file_export(); }
CPP
cat >"$clean/graphics/standins_view.cpp" <<'CPP'
void FITMODEL() { standin_command("FITMODEL"); }
CPP
expect 0 "$clean" "check_standins: OK"
expect 0 "$clean" "model (3): count_things* file_export* reset_things"
expect 0 "$clean" "graphics (1): FITMODEL*"

# plant FILE CONTENT TEXT: a copy of the clean tree with FILE written; the
# check must fail and print TEXT.
plant() {
  local t="$tmp/planted"
  rm -rf "$t"
  cp -r "$clean" "$t"
  printf '%b' "$2" >"$t/$1"
  expect 1 "$t" "$3"
}
plant model/parts.cpp 'int NPART = 0;\n[[gnu::weak]] void delete_part() {}\n' "model/parts.cpp:2: weak symbol"
plant graphics/view.h '__attribute__((weak)) void FITMODEL() {}\n' "graphics/view.h:1: weak symbol"
plant model/parts.cpp 'int NPART = 0;\n\nvoid delete_part() { standin_command("delete_part"); }\n' \
  "model/parts.cpp:3: stand-in outside a standins_*.cpp file"
plant model/mesh_mode_standin.cpp 'void mesh_mode() {}\n' \
  "model/mesh_mode_standin.cpp:1: stand-in file not named standins_*.cpp"

# A copy of the real sources with one weak symbol planted is refused too.
real="$tmp/real"
mkdir -p "$real"
(cd "$src" && tar cf - --exclude='./build*' --exclude=./.git --exclude=./resources .) | tar xf - -C "$real"
printf '// planted\n[[gnu::weak]] int planted_weak_count = 0;\n' >"$real/model/planted.cpp"
expect 1 "$real" "model/planted.cpp:2: weak symbol"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all checks passed"
