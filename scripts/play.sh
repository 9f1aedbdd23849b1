#!/usr/bin/env bash
# `make play`: the game in a window when there is a display; otherwise the autopilot plays a
# minute of "SceneRoad" headless and reports how it went.
# Usage: scripts/play.sh [path/to/trilane] [more trilane options...]
set -euo pipefail
bin="${1:-build/trilane}"
shift || true
if [ ! -x "$bin" ]; then
  echo "play: no trilane binary at $bin (build it first: make build)" >&2
  exit 1
fi
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${TRILANE_HEADLESS:-}" ]; then
  status=0
  "$bin" "$@" 2> >(tee "$tmp/window.err" >&2) || status=$?
  wait
  if ! grep -q "cannot open the window" "$tmp/window.err" 2>/dev/null; then exit "$status"; fi
  echo "play: the window would not open on this display, so the autopilot plays headless instead"
else
  echo "play: no display here, so the autopilot plays one minute of SceneRoad headless instead"
fi
# A throwaway store: the autopilot's runs stay out of the player's own progress.
status=0
"$bin" --headless --scene SceneRoad --autopilot --frames 3600 --prefs "$tmp/prefs" --dump "$tmp/dump.json" "$@" \
  >/dev/null 2>"$tmp/stderr" || status=$?
summary="$(grep '^trilane: [0-9]* frames of' "$tmp/stderr" || true)"
if [ "$status" -ne 0 ] || [ -z "$summary" ]; then
  cat "$tmp/stderr" >&2
  echo "play: the run failed (exit status $status)" >&2
  exit 1
fi
echo "${summary#trilane: }"
python3 - "$tmp/dump.json" <<'PY' 2>/dev/null || true
import json, sys
d = json.load(open(sys.argv[1]))
run = d.get("run") or {}
crashes = sum(1 for s in d.get("sounds", []) if s.get("name") == "GameOver")
print(f"score {run.get('score', 0)}, coins {run.get('coins', 0)}, crashes {crashes}")
PY
