#!/bin/bash
# Instructions per steady run-scene frame, counted by callgrind (exact and the same on every run,
# unlike a time): the game's own frame, played from a recording of the autopilot's run (its key
# presses as inputs, without the autopilot running), and beside it the autopilot's own cost (its
# Play alone, in a run where it plays). Two runs of each that differ only in length: the difference
# leaves out start-up and the scene build.
# Usage: scripts/frame-instructions.sh [trilane] [scene]   (BENCH_ROW: the row printer, bench_row)
set -euo pipefail
BIN=${1:-build/trilane}
SCENE=${2:-SceneRoad}
ROW=${BENCH_ROW:-$(dirname "$BIN")/bench/bench_row}
SHORT=1200  # 20 s: the run has started and the track streams
LONG=2400
GAME_TARGET=60000
PILOT_TARGET=20000
command -v valgrind > /dev/null || { echo "frame-instructions: valgrind is not installed (apt-get install valgrind)"; exit 1; }
[ -x "$ROW" ] || { echo "frame-instructions: no row printer at $ROW (build the bench_row target, or set BENCH_ROW)"; exit 1; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# $1: a name for the output, then callgrind's options and the game's
count() {
    local name=$1
    shift
    valgrind --tool=callgrind --callgrind-out-file="$dir/out.$name" "$@" > /dev/null 2>&1
    sed -n 's/^summary: //p' "$dir/out.$name" | awk '{print $1}'
}
"$BIN" --headless --scene "$SCENE" --frames "$LONG" --autopilot --record "$dir/run.replay" > /dev/null 2>&1
game_short=$(count game.$SHORT "$BIN" --headless --replay "$dir/run.replay" --frames "$SHORT")
game_long=$(count game.$LONG "$BIN" --headless --replay "$dir/run.replay" --frames "$LONG")
pilot=(--toggle-collect='*Autopilot::Play*' "$BIN" --headless --scene "$SCENE" --autopilot)
pilot_short=$(count pilot.$SHORT "${pilot[@]}" --frames "$SHORT")
pilot_long=$(count pilot.$LONG "${pilot[@]}" --frames "$LONG")
group() { sed ':a;s/\B[0-9]\{3\}\>/,&/;ta' <<< "$1"; }
game=$(( (game_long - game_short) / (LONG - SHORT) ))
pilot=$(( (pilot_long - pilot_short) / (LONG - SHORT) ))
"$ROW" "\"$SCENE\": instructions per steady run-scene frame, the game's own (its autopilot run played back from a recording, callgrind)" \
    "$game" instructions "<=" "$GAME_TARGET" "frames $SHORT to $LONG; the autopilot's own Play beside it: $(group $pilot) a frame"
"$ROW" "\"$SCENE\": instructions per frame of the autopilot's own Play, in a run it plays (callgrind)" \
    "$pilot" instructions "<=" "$PILOT_TARGET" "frames $SHORT to $LONG; with the game's own frame $(group $((game + pilot))) a frame in all"
