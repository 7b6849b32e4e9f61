#!/usr/bin/env bash
# check_layers_test.sh CHECK SOURCE: copies the source tree's layer folders,
# plants one include of each forbidden kind and expects the layer check to
# fail naming exactly those lines; the untouched copy must pass.
set -euo pipefail
check=$1
src=$2
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

cp "$src/CMakeLists.txt" "$tree/"
kernels=$(sed -n '/^set(KV_KERNEL_FOLDERS/,/)/p' "$src/CMakeLists.txt" |
  sed -e 's/^set(KV_KERNEL_FOLDERS//' -e 's/)//')
for d in base app $kernels; do
  [ -d "$src/$d" ] && cp -r "$src/$d" "$tree/$d"
done

fail() { echo "FAIL: $*" >&2; exit 1; }

bash "$check" "$tree" >/dev/null || fail "the copy of the tree does not pass"

# Upward includes: base -> kernels, kernels -> app, app -> main; FLTK in a
# kernel folder and in base; a source folder outside every layer.
printf '#include "model/store.h"\n' >>"$tree/base/messages.h"
printf '\n#include "app/messages.h"\n' >>"$tree/geometry/knots.cpp"
printf '#include "app/main/planted.h"\n' >>"$tree/app/startup.cpp"
printf '#include <FL/Fl.H>\n' >>"$tree/model/store.cpp"
printf '#include <FL/Fl_Widget.H>\n' >>"$tree/base/view.h"
mkdir "$tree/newkernel"
printf 'int x;\n' >"$tree/newkernel/x.cpp"
expected=(
  "base/messages.h:$(wc -l <"$tree/base/messages.h"): the base layer includes model/store.h of the kernels layer above it"
  "geometry/knots.cpp:$(wc -l <"$tree/geometry/knots.cpp"): the kernels layer includes app/messages.h of the app layer above it"
  "app/startup.cpp:$(wc -l <"$tree/app/startup.cpp"): the app layer includes app/main/planted.h of the main layer above it"
  "model/store.cpp:$(wc -l <"$tree/model/store.cpp"): FLTK header in the kernels layer: #include <FL/Fl.H>"
  "base/view.h:$(wc -l <"$tree/base/view.h"): FLTK header in the base layer: #include <FL/Fl_Widget.H>"
  "newkernel/: a source folder in no layer (add it to KV_KERNEL_FOLDERS in CMakeLists.txt)"
)

set +e
out=$(bash "$check" "$tree")
status=$?
set -e
[ "$status" -eq 1 ] || fail "status $status on the planted tree, expected 1"
[ "$(printf '%s\n' "$out" | wc -l)" -eq "${#expected[@]}" ] || fail "unexpected report:
$out"
for e in "${expected[@]}"; do
  grep -qxF "$e" <<<"$out" || fail "missing \"$e\" in:
$out"
done
echo "the layer check names every planted include"
