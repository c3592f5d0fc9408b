#!/usr/bin/env bash
# Starts the application from the repository root, where it reads resources\ and writes error.log.
set -u
binary=${1:-build/velmora}
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
  "$binary"
  echo "No display found: to watch the match without one, run: xvfb-run -a make run"
  exit 0
fi
exec "$binary"
