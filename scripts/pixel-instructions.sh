#!/bin/bash
# Instructions per pixel of a run-scene frame drawn and presented in a 1080x1920 window, beside a
# frame of the same window that is only cleared and presented, counted by callgrind (exact, where
# a time wanders with the machine's load). Mesa's llvmpipe draws on the calling thread here
# (LP_NUM_THREADS=0), so every instruction of the frame is counted.
# Usage: scripts/pixel-instructions.sh [build/bench/render_bench]   (BENCH_ROW: the row printer)
set -euo pipefail
BIN=${1:-build/bench/render_bench}
ROW=${BENCH_ROW:-$(dirname "$BIN")/bench_row}
TARGET=1.5
FRAMES=3
PIXELS=$((1080 * 1920))
command -v valgrind > /dev/null || { echo "pixel-instructions: valgrind is not installed (apt-get install valgrind)"; exit 1; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
count() {  # $1: the benchmark's argument (0 the scene, 1 clear only), $2: the counted function
    LP_NUM_THREADS=0 valgrind --tool=callgrind --callgrind-out-file="$dir/out.$1" --toggle-collect="*$2*" \
        "$BIN" --benchmark_filter="BM_CountedFrames/$1" > "$dir/log.$1" 2>&1 || { cat "$dir/log.$1"; exit 1; }
    sed -n 's/^summary: //p' "$dir/out.$1" | awk '{print $1}'
}
ours=$(count 0 CountedRunSceneFrame)
floor=$(count 1 CountedClearOnlyFrame)
ratio=$(awk -v o="$ours" -v f="$floor" 'BEGIN { printf "%.3f", o / f }')
detail=$(awk -v o="$ours" -v f="$floor" -v n="$FRAMES" -v p="$PIXELS" 'BEGIN {
    printf "%.1f instructions per pixel against %.1f", o / n / p, f / n / p }')
"$ROW" "instructions per pixel of a run-scene frame at 1080x1920 (llvmpipe on the calling thread, callgrind) / a frame of the same window that is only cleared and presented" \
    "$ratio" "×" "<=" "$TARGET" "$detail"
