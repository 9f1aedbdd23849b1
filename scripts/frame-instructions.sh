#!/bin/bash
# Instructions per steady-state run-scene frame with the autopilot, counted by callgrind (exact and
# the same on every run, unlike a time). Two runs that differ only in length: the difference
# leaves out start-up and the scene build. Usage: scripts/frame-instructions.sh [trilane] [scene]
set -euo pipefail
BIN=${1:-build/trilane}
SCENE=${2:-SceneRoad}
SHORT=1200  # 20 s: the run has started and the track streams
LONG=2400
TARGET=60000
command -v valgrind > /dev/null || { echo "frame-instructions: valgrind is not installed (apt-get install valgrind)"; exit 1; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
count() {
    valgrind --tool=callgrind --callgrind-out-file="$dir/out.$1" "$BIN" --headless --scene "$SCENE" \
        --frames "$1" --autopilot > /dev/null 2>&1
    sed -n 's/^summary: //p' "$dir/out.$1" | awk '{print $1}'
}
short=$(count $SHORT)
long=$(count $LONG)
per=$(( (long - short) / (LONG - SHORT) ))
verdict=""
[ "$per" -le "$TARGET" ] || verdict=" MISSED"
echo "$SCENE run-scene frame with the autopilot: $per instructions per frame (target <= $TARGET)$verdict"
