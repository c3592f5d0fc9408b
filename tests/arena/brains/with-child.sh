#!/bin/sh
# A brain that starts a child holding its output (as a helper process would), appends "its pid and the
# child's" to $1, and on a request for a move does $2: "garbage" (answers no move, then exits on END),
# "crash" (exits with status 3) or "hang".
sleep 600 &
echo "$$ $!" >> "$1"
while read -r line; do
  case "$line" in
    START*) echo OK ;;
    BEGIN*|TURN*|DONE*)
      case "$2" in
        garbage) echo "no move" ;;
        crash) exit 3 ;;
        hang) sleep 600 ;;
      esac ;;
    END*) exit 0 ;;
  esac
done
