#!/usr/bin/env bash
# Makes the pictures of every screen in docs/ui/ with the real window (--screenshot), at a phone's
# 540x960 and a desktop's 1280x720 (each screen's layout on its side): bash scripts/ui-shots.sh
# [build/trilane] [OUT_DIR]; SIZES="844x390" for a phone on its side. Every frame
# moves the game on by 1/60 s (--dt) on the same track (--seed 1), so a scripted frame is the same
# moment on any machine.
set -euo pipefail
TRILANE=${1:-build/trilane}
OUT=${2:-docs/ui}
mkdir -p "$OUT"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# name | scene | frames | script lines (';' between) | extra options
SHOTS=(
  "menu|Menu|20||--pref InGameCurrency=int:12850 --pref TotalGems=int:37 --pref PlayAgainCoinNum=int:4 --pref HighScore=int:1520"
  "missions|Menu|30|5 click Canvas/Missions|--pref MagnetTakeNum=int:12 --pref GemTakeNum=int:4200"
  "mission-reward|Menu|40|5 click Canvas/Missions;15 click Canvas/MissionPanel/Magnet/Claim|--pref MagnetTakeNum=int:12"
  "shop-store|Menu|30|5 click Canvas/Shop|--pref InGameCurrency=int:12850 --pref LootBoxNum=int:3"
  "shop-lootbox|Menu|40|5 click Canvas/Shop;15 click Canvas/StorePanel/StorePage/LootBoxes/Open|--pref LootBoxNum=int:3"
  "shop-upgrades|Menu|40|5 click Canvas/Shop;15 click Canvas/StorePanel/UpgradeTab|--pref InGameCurrency=int:12850 --pref MagnetUpgradeValue=int:2 --pref GliderUpgradeValue=int:6"
  "shop-boosters|Menu|40|5 click Canvas/Shop;15 click Canvas/StorePanel/BoostTab|--pref InGameCurrency=int:12850 --pref HeadStartNum=int:2"
  "settings|Menu|30|5 click Canvas/Settings|"
  "slideshow|Menu|200|5 click Canvas/Settings|"
  "controls|Menu|40|5 click Canvas/Settings;15 click Canvas/SettingsPanel/Controls|"
  "access|Menu|40|5 click Canvas/Settings;15 click Canvas/SettingsPanel/Accessibility|"
  "characters|Menu|60|5 click Canvas/Characters|--pref InGameCurrency=int:12850"
  "run|SceneRoad|300||--autopilot"
  "run-head-start|SceneRoad|160|10 tap;40 click @HeadStart.HeadStartGo|--pref HeadStartNum=int:1"
  "booster-offer|SceneRoad|60|10 tap|--pref HeadStartNum=int:2"
  "pause|SceneRoad|90|10 tap;60 key-tap Escape|"
  "continue|SceneRoad|610|10 tap|--pref PlayAgainCoinNum=int:3"
  "game-over|SceneRoad|780|10 tap|--pref HighScore=int:100000"
  "game-over-record|SceneRoad|780|10 tap|--pref HighScore=int:0"
  "save-notice|Menu|90||"
  "keys-focus|SceneRoad|90|10 tap;60 key-tap Escape;70 key-tap Down|"
)
ONLY=${ONLY:-}  # names to make, separated by spaces; all when empty
for size in ${SIZES:-540x960 1280x720}; do
  for shot in "${SHOTS[@]}"; do
    IFS='|' read -r name scene frames script extra <<<"$shot"
    [ -n "$ONLY" ] && [[ " $ONLY " != *" $name "* ]] && continue
    printf '%s\n' "${script//;/$'\n'}" >"$WORK/script.txt"
    prefs="$WORK/$name.prefs"
    [ "$name" = save-notice ] && prefs=/etc/hostname/trilane.prefs  # a path no file can be made at
    rm -f "$prefs" 2>/dev/null || true
    # shellcheck disable=SC2086
    bash scripts/with-display.sh "$TRILANE" --window "$size" --scene "$scene" --ad-fill 0 --prefs "$prefs" \
      --input "$WORK/script.txt" --dt 0.0166667 --seed 1 $extra --screenshot "$OUT/$name-$size.png" --frames "$frames" \
      >/dev/null 2>&1 || echo "ui-shots: $name at $size failed" >&2
  done
done
ls "$OUT"
