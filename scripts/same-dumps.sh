#!/bin/bash
# Speed work must not change what the game does: runs the example scripts and ten minutes of
# autopilot on both maps with two builds and compares the dumps byte for byte.
# Usage: scripts/same-dumps.sh BEFORE_TRILANE AFTER_TRILANE   (status 1 when a dump differs)
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 BEFORE_TRILANE AFTER_TRILANE" >&2; exit 2; }
here=$(cd "$(dirname "$0")/.." && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
runs=()
for f in "$here"/examples/*.txt; do  # each example names its own options on its "# run:" line
    runs+=("$(basename "$f" .txt)|$(sed -n 's/^# run: //p' "$f") --input $f")
done
runs+=("road-10min|--scene SceneRoad --autopilot --frames 36000 --dump-at 18000")
runs+=("train-10min|--scene SceneTrain --autopilot --frames 36000 --seed 3")
status=0
for run in "${runs[@]}"; do
    name=${run%%|*}
    read -r -a args <<< "${run#*|}"
    for side in before after; do
        bin=$1; [ $side = after ] && bin=$2
        "$bin" --headless "${args[@]}" --dump "$dir/$name.$side.json" > "$dir/$name.$side.log" 2>&1 || true
        [ -s "$dir/$name.$side.json" ] || { echo "no dump from $bin for $name:"; cat "$dir/$name.$side.log"; exit 1; }
    done
    if cmp -s "$dir/$name.before.json" "$dir/$name.after.json"; then
        echo "same       $name"
    else
        echo "DIFFERENT  $name"; status=1
    fi
done
exit $status
