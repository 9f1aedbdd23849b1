#!/usr/bin/env bash
# Runs a command with an X display, starting Xvfb when there is none.
# Xvfb picks a free display number itself (-displayfd), so several runs at once never collide.
set -euo pipefail
if [ -n "${DISPLAY:-}" ] || ! command -v Xvfb >/dev/null; then
  exec "$@"
fi
fifo="$(mktemp -u)"
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 ${TRILANE_XVFB_SCREEN:-2560x1600x24} -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xpid=$!
trap 'kill $xpid 2>/dev/null || true; rm -f "$fifo"' EXIT
read -r -t 20 n <"$fifo" || { echo "with-display: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$n
"$@"
