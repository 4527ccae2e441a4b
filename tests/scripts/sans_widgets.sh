#!/usr/bin/env bash
# The engine tests load no Qt Widgets (ldd: their libraries' needs included).
# Usage: sans_widgets.sh <a screen test> <engine tests...>; the screen test,
# which loads it, shows that the check sees it. ldd's answer is read whole
# before it is searched: a search that stops at its first match would end
# ldd by a broken pipe, and its failure would pass for the library's absence.
set -uo pipefail
# 0: loads it, 1: does not, 2: ldd failed (said on stderr).
charge() {
  local liste
  liste=$(ldd "$1") || { echo "ldd $(basename "$1") failed" >&2; return 2; }
  [[ "$liste" == *libQt6Widgets.so* ]]
}
charge "$1"
case $? in
  0) ;;
  1) echo "$(basename "$1"): Qt Widgets not seen by ldd"; exit 1 ;;
  *) exit 1 ;;
esac
shift
code=0
for p in "$@"; do
  charge "$p"
  case $? in
    0) echo "$(basename "$p") loads Qt Widgets"; code=1 ;;
    1) ;;
    *) code=1 ;;
  esac
done
exit $code
