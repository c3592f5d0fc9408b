#!/bin/sh
# A brain that talks to the manager's log after its first move, then plays 14,14 twice, the second
# time on its own stone.
n=0
while read -r line; do
  case "$line" in
    START*) echo OK ;;
    BEGIN*|TURN*|DONE*)
      n=$((n + 1))
      if [ $n = 1 ]; then
        echo 0,0
        echo "MESSAGE thinking done"
        echo "DEBUG depth 1"
        echo "UNKNOWN what was that"
        echo "ERROR not that either"
      else
        echo 14,14
      fi ;;
  esac
done
