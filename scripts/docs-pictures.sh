#!/bin/bash
# Makes the README's pictures in docs/ with the game's own --screenshot, at a phone's 1080x1920:
# the menu, a run on each map and on Classic, a glide, a crash and three characters in the shop.
# Usage: scripts/docs-pictures.sh [TRILANE] [OUT_DIR]   (defaults: build/trilane, docs)
# ONLY="crash glide" makes just those pictures. Every frame moves the game on by 1/60 s (--dt),
# however slowly the machine draws, so each picture is of the same moment everywhere: the crash is
# the frame the runner of examples/first_run.txt hits the car, as the screen flashes.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$here/build/trilane}
out=${2:-$here/docs}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TRILANE_XVFB_SCREEN=${TRILANE_XVFB_SCREEN:-2000x2000x24}
shot() {  # NAME FRAMES OPTIONS...
    local name=$1 frames=$2
    shift 2
    [ -z "${ONLY:-}" ] || [[ " $ONLY " == *" $name "* ]] || return 0
    rm -f "$work/prefs"
    bash "$here/scripts/with-display.sh" "$bin" --window 1080x1920 --dt 0.0166667 --prefs "$work/prefs" \
        --screenshot "$out/$name.png" --frames "$frames" "$@" 2>&1 | grep -v "no sound device" || true
    [ -s "$out/$name.png" ] || { echo "no picture for $name" >&2; exit 1; }
    echo "$out/$name.png"
}
printf '10 mouse down 540 960\n12 mouse up 540 960\n40 click @HeadStart.HeadStartGo\n' > "$work/glide.txt"
shot menu 60 --scene Menu
shot run-road 150 --scene SceneRoad --seed 2 --autopilot
shot run-train 150 --scene SceneTrain --seed 3 --autopilot
shot run-classic 150 --scene Level --seed 4 --autopilot
shot glide 170 --scene SceneRoad --pref HeadStartNum=int:3 --input "$work/glide.txt"
shot crash 164 --scene SceneRoad --seed 1 --ad-fill 0 --pref PlayAgainCoinNum=int:5 --input "$here/examples/first_run.txt"
for n in 3 4 6; do
    : > "$work/next.txt"
    for i in $(seq 1 $n); do echo "$((10 + i * 5)) click @ShopManager.ChangeNextCharacter" >> "$work/next.txt"; done
    shot "shop-$n" 90 --scene "Character Selection 2" --input "$work/next.txt"
done
