#!/usr/bin/env bash
# Installs what is missing, builds, and starts a program: ./run.sh [VexoraDemo|WtlVexoraDemo]
set -euo pipefail
cd "$(dirname "$0")"
program=${1:-VexoraDemo}
case "$program" in
    VexoraDemo) dir=docview_app ;;
    WtlVexoraDemo) dir=single_window_app ;;
    *) echo "usage: $0 [VexoraDemo|WtlVexoraDemo]" >&2; exit 2 ;;
esac
source scripts/deps.sh
vexora_install "${VEXORA_BUILD_PACKAGES[@]}"
cmake --preset release
cmake --build --preset release -j "$(nproc)"

binary="build/release/$dir/$program"
if [ ! -x "$binary" ]; then
    echo "$program is not built yet: the engine and the libraries are, the program is still to come." >&2
    exit 1
fi
shift || true
exec "$binary" "$@"
