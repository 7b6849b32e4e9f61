#!/usr/bin/env bash
# check_standins.sh [ROOT]: lists the stand-ins of every folder and fails
# when the rules for stand-ins are broken.
#
# A stand-in is a routine of a subsystem not built yet. It is a plain
# definition in a file named standins_*.cpp of the owning folder, and a user
# who reaches it is told so through standin_command ("%V IS NOT AVAILABLE
# YET"; standin_notice says it once a run). A stand-in that only resets or
# frees state that cannot exist yet stays quiet. The check fails (exit 1,
# naming file and line) on
#   - a weak symbol anywhere ([[gnu::weak]], __attribute__((weak)),
#     #pragma weak): a stand-in that a real definition silently replaces;
#   - a call of standin_command or standin_notice outside a standins_*.cpp
#     file;
#   - a file named after stand-ins but not standins_*.cpp.
set -uo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root" || exit 2

sources() {
  find . \( -name 'build*' -o -name .git -o -name resources \) -prune -o \
    -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.c' -o -name '*.hpp' \) -print | sed 's|^\./||' | sort
}

fail=0
mapfile -t files < <(sources)

# Weak symbols.
if [ ${#files[@]} -gt 0 ]; then
  while IFS= read -r hit; do
    echo "$hit: weak symbol (a stand-in is a plain definition in a standins_*.cpp file)"
    fail=1
  done < <(grep -nHE '\[\[[[:space:]]*(gnu::)?weak[[:space:]]*\]\]|__attribute__[[:space:]]*\(\([^)]*\bweak\b|#[[:space:]]*pragma[[:space:]]+weak' "${files[@]}" |
    cut -d: -f1,2)
fi

# Stand-ins outside the stand-in files. The function's own header and
# definition are the only other places that name it.
for f in "${files[@]}"; do
  case "$f" in
    */standins_*.cpp | standins_*.cpp | base/command_standins.cpp | base/command_standins.h) continue ;;
  esac
  while IFS= read -r hit; do
    echo "$f:${hit%%:*}: stand-in outside a standins_*.cpp file"
    fail=1
  done < <(grep -nE '\bstandin_(command|notice)[[:space:]]*\(' "$f" | grep -vE '^[0-9]+:[[:space:]]*(//|void[[:space:]]+standin_(command|notice))')
done

# A file named after stand-ins that the rule above would not find.
for f in "${files[@]}"; do
  case "$f" in
    */standins_*.cpp | */standins_*.h | standins_*.cpp | standins_*.h | base/command_standins.*) ;;
    *standin*.cpp | *standin*.h)
      echo "$f:1: stand-in file not named standins_*.cpp"
      fail=1
      ;;
  esac
done

# The list: per folder, the routines defined in its stand-in files (a "*"
# marks one that says "... IS NOT AVAILABLE YET").
echo "Stand-ins per folder:"
for f in "${files[@]}"; do
  case "$f" in tests/* | bench/*) continue ;; */standins_*.cpp | standins_*.cpp) ;; *) continue ;; esac
  awk -v folder="${f%%/*}" '
    function flush() { if (name != "") print folder, name (speaks ? "*" : ""); name = ""; speaks = 0 }
    /^[A-Za-z_][^;]*[A-Za-z_0-9]+[[:space:]]*\(/ && $0 !~ /^(namespace|struct|class|static_assert|using|typedef|extern|return|#)/ && $0 !~ /;[[:space:]]*$/ {
      flush()
      line = $0; sub(/\(.*/, "", line); n = split(line, part, /[^A-Za-z_0-9]+/)
      name = part[n]; if (name == "") name = part[n - 1]
    }
    /standin_(command|notice)[[:space:]]*\(/ { if (name != "") speaks = 1 }
    /^}/ { flush() }
    END { flush() }' "$f"
done | sort -u | awk '
  { names[$1] = names[$1] " " $2; count[$1]++ }
  END { n = 0; for (d in count) { printf "  %s (%d):%s\n", d, count[d], names[d]; n += count[d] }
        printf "  total: %d\n", n }' | sort

if [ "$fail" -ne 0 ]; then
  echo "check_standins: FAILED" >&2
  exit 1
fi
echo "check_standins: OK"
