#!/usr/bin/env bash
# check_layers.sh [ROOT]: fails when an include runs up the layer order.
#
# The layers, lowest first (CONTRIBUTING.md, "Layers"):
#   0 base/      the services every layer calls
#   1 kernels    the folders of KV_KERNEL_FOLDERS in the top CMakeLists.txt
#   2 app/       the FLTK frame
#   3 app/main/  the program
# A file may include headers of its own layer and of the layers below it.
# FLTK headers (<FL/...>) belong to the frame: base/ and the kernel folders
# never include them, and every top folder with sources is in a layer.
# Every violation is printed as "file:line: reason" (or "folder/: reason");
# the status is 1 when there is one, else 0. ROOT defaults to this
# repository; tests run the check on a tree of their own.
set -euo pipefail

root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

kernels=$(sed -n '/^set(KV_KERNEL_FOLDERS/,/)/p' CMakeLists.txt |
  sed -e 's/^set(KV_KERNEL_FOLDERS//' -e 's/)//' | tr -s ' \n' '  ')
if [ -z "${kernels// /}" ]; then
  echo "check_layers: no KV_KERNEL_FOLDERS in $root/CMakeLists.txt" >&2
  exit 2
fi

folders=(base app)
for k in $kernels; do
  [ -d "$k" ] && folders+=("$k")
done

# A top folder with sources that belongs to no layer would be neither built
# nor checked.
bad=0
for d in */; do
  d=${d%/}
  case " base app $kernels tests bench resources scripts cmake " in
    *" $d "*) continue ;;
  esac
  [[ $d == build* ]] && continue
  if [ -n "$(find "$d" -name '*.cpp' -print -quit)" ]; then
    echo "$d/: a source folder in no layer (add it to KV_KERNEL_FOLDERS in CMakeLists.txt)"
    bad=1
  fi
done

# One line per include of the checked folders: file:line:text.
includes=$(grep -rnE --include='*.cpp' --include='*.h' \
  '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "${folders[@]}" 2>/dev/null || true)

awk -v kernels="$kernels" '
  BEGIN {
    layer["base"] = 0; name[0] = "base"
    n = split(kernels, k, " ")
    for (i = 1; i <= n; ++i) layer[k[i]] = 1
    name[1] = "kernels"
    layer["app"] = 2; name[2] = "app"
    name[3] = "main"
    bad = 0
  }
  function layer_of(path,    top) {
    if (path ~ /^app\/main\//) return 3
    top = path; sub(/\/.*/, "", top)
    return (top in layer) ? layer[top] : -1
  }
  {
    # file:line:text; the text may itself hold colons.
    file = $0; sub(/:.*/, "", file)
    rest = substr($0, length(file) + 2)
    line = rest; sub(/:.*/, "", line)
    text = substr(rest, length(line) + 2)
    mine = layer_of(file)
    if (text ~ /<FL\//) {
      if (mine < 2) {
        printf "%s:%s: FLTK header in the %s layer: %s\n", file, line, name[mine], text
        bad = 1
      }
      next
    }
    if (match(text, /"[^"]+"/) == 0) next
    target = substr(text, RSTART + 1, RLENGTH - 2)
    if (target !~ /\//) next
    theirs = layer_of(target)
    if (theirs > mine) {
      printf "%s:%s: the %s layer includes %s of the %s layer above it\n", file, line, name[mine], target, name[theirs]
      bad = 1
    }
  }
  END { exit bad }
' <<<"$includes" || bad=1
exit $bad
