#!/usr/bin/env bash
# Makes docs/vexora_demo.png, the README's picture of VexoraDemo: builds the debug preset's
# screenshot program and runs it under a virtual X server, with a profile store of its own.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
vexora_install "${VEXORA_BUILD_PACKAGES[@]}"
cmake --preset debug
cmake --build --preset debug -j2 --target vexora_demo_screenshot
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
mkdir -p docs
XDG_CONFIG_HOME="$profile" QT_QPA_PLATFORM=xcb \
    xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24" \
    build/debug/tests/docview_app/vexora_demo_screenshot docs/vexora_demo.png
echo "Wrote docs/vexora_demo.png"
