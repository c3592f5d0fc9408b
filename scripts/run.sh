#!/usr/bin/env bash
# Starts the application from the repository root, where it reads resources\ and writes error.log.
set -u
binary=${1:-build/velmora}
cd "$(dirname "$0")/.."
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ] || [ -n "${SDL_VIDEODRIVER:-}" ]; then
  exec "$binary"
fi
# No display: the program cannot make its window, reports why in error.log and ends. Show what it
# reported, then how to watch it anyway.
before=$(stat -c %s error.log 2>/dev/null || echo 0)
"$binary"
status=$?
[ -f error.log ] && tail -c +"$((before + 1))" error.log
echo "No display found: to watch the match without one, run: xvfb-run -a make run"
exit $status
