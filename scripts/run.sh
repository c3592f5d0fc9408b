#!/usr/bin/env bash
# Starts the application from the repository root, where it writes error.log; the options given after
# the program are passed on (--seed N, --move-interval MS, --screenshot FILE, --no-dialog).
set -u
binary=${1:-build/velmora}
shift || true
cd "$(dirname "$0")/.."
# A screenshot needs no display.
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ] || [ -n "${SDL_VIDEODRIVER:-}" ] ||
   [[ " $* " == *" --screenshot "* ]]; then
  exec "$binary" "$@"
fi
# No display: the program cannot make its window, says why on standard error (error.log keeps the
# same lines) and ends. Then the ways to see the match without a display.
"$binary" "$@"
status=$?
tools="$(dirname "$binary")/tools"
cat <<HINT
No display found, so there is no window to show the match in. Without one:
  watch a match move by move in this terminal:  $tools/velmora-match --seed 5 --board
  get a picture of a match's end:              $binary --screenshot match.png --seed 5
  (the same seed plays the same match in both; leave it out for a new match each time)
  or run the window on a virtual X server:      xvfb-run -a make run ARGS=--no-dialog
  (nobody can answer the configuration dialog there: --no-dialog takes its defaults)
HINT
exit $status
