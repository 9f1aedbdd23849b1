#!/usr/bin/env bash
# The web app's install-sheet pictures, taken by the game's own --screenshot in a window:
#   scripts/web-shots.sh TRILANE OUT_DIR  ->  OUT_DIR/shot-narrow.png (540x960, the menu) and
#   OUT_DIR/shot-wide.png (1280x720, a run). A picture that cannot be taken (no display server,
#   no GL) is left out with a warning; the page's manifest then simply lists fewer.
set -uo pipefail
game=$1 out=$2
mkdir -p "$out"
here=$(dirname "$0")
shoot() {  # NAME SIZE ARGS...
  local name=$1 size=$2
  shift 2
  if ! ALSOFT_DRIVERS=null bash "$here/with-display.sh" "$game" --window "$size" "$@" \
       --screenshot "$out/shot-$name.png.part" >/dev/null 2>&1; then
    echo "web-shots: no $name screenshot (the window could not be drawn here); the manifest leaves it out" >&2
    rm -f "$out/shot-$name.png.part"
    return 0
  fi
  mv "$out/shot-$name.png.part" "$out/shot-$name.png"
}
shoot narrow 540x960 --frames 30
shoot wide 1280x720 --scene SceneRoad --autopilot --frames 240
