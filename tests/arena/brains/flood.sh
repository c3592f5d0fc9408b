#!/bin/sh
# A brain that answers a request for a move with an endless line, or with "log": endless log lines.
while read -r line; do
  case "$line" in
    START*) echo OK ;;
    BEGIN*|TURN*|DONE*)
      if [ "$1" = log ]; then exec yes "DEBUG still thinking"; else exec tr '\0' x < /dev/zero; fi ;;
  esac
done
