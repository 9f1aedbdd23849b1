#!/usr/bin/env bash
# `make play` for now: the autopilot runs a minute of "SceneRoad" headless and reports how it went.
# Usage: scripts/play.sh [path/to/trilane] [more trilane options...]
set -euo pipefail
bin="${1:-build/trilane}"
shift || true
if [ ! -x "$bin" ]; then
  echo "play: no trilane binary at $bin (build it first: make build)" >&2
  exit 1
fi
# A throwaway store: the autopilot's runs stay out of the player's own progress.
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
echo "play: the autopilot runs SceneRoad for 3600 frames (60 s of game time), headless"
status=0
"$bin" --headless --scene SceneRoad --autopilot --frames 3600 --prefs "$tmp/prefs" "$@" \
  >/dev/null 2>"$tmp/stderr" || status=$?
summary="$(grep '^trilane: [0-9]* frames of' "$tmp/stderr" || true)"
if [ "$status" -ne 0 ] || [ -z "$summary" ]; then
  cat "$tmp/stderr" >&2
  echo "play: the run failed (exit status $status)" >&2
  exit 1
fi
echo "${summary#trilane: }"
