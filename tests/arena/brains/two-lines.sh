#!/bin/sh
# A brain that answers its first request for a move with two moves in one write, then waits for ever.
n=0
while read -r line; do
  case "$line" in
    START*) echo OK ;;
    BEGIN*|TURN*|DONE*)
      n=$((n + 1))
      if [ $n = 1 ]; then printf '0,0\n14,14\n'; else sleep 600; fi ;;  # one write: both lines are there at once
  esac
done
