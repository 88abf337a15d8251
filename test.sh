#!/usr/bin/env bash
# Installs what is missing, builds the debug and asan presets and runs every test in both.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
vexora_install "${VEXORA_BUILD_PACKAGES[@]}"

export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)
for preset in debug asan; do
    echo "=== $preset ==="
    cmake --preset "$preset"
    cmake --build --preset "$preset" -j "$jobs"
    ctest --preset "$preset" -j "$jobs"
done
echo "All tests passed."
