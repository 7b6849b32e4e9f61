#!/usr/bin/env bash
# Installs what KESTROVA needs, builds it and starts it.
# Extra arguments are passed to the program as files to open.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKV_WERROR=ON
export KESTROVA_PATH="$PWD/build/install"
exec "$KESTROVA_PATH/kestrova" "$@"
