#!/usr/bin/env bash
# Takes the README's screenshot of WtlVexoraDemo: starts the built program on a virtual X
# display, lets it draw, and grabs the window. Usage: scripts/screenshot_wtl.sh [preset] [out.png]
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-debug}
out=${2:-docs/wtl_vexora_demo.png}
binary="build/$preset/single_window_app/WtlVexoraDemo"
[ -x "$binary" ] || { echo "build the $preset preset first: $binary is missing" >&2; exit 1; }
mkdir -p "$(dirname "$out")"
# The grab runs inside the display's session, once the program's window has had time to draw.
xvfb-run -a -s "-screen 0 800x600x24" bash -c '
    QT_QPA_PLATFORM=xcb "$1" & pid=$!
    sleep 2
    QT_QPA_PLATFORM=xcb "$2" "$3"
    kill "$pid"
' grab "$binary" "build/$preset/single_window_app/wtl_vexora_demo_grab_screen" "$out"
echo "wrote $out"
