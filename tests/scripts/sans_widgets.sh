#!/usr/bin/env bash
# The engine tests load no Qt Widgets (ldd: their libraries' needs included).
# Usage: sans_widgets.sh <a screen test> <engine tests...>; the screen test,
# which loads it, shows that the check sees it.
set -uo pipefail
charge() { ldd "$1" | grep -q 'libQt6Widgets\.so'; }
charge "$1" || { echo "$(basename "$1"): Qt Widgets not seen by ldd"; exit 1; }
shift
code=0
for p in "$@"; do
  if charge "$p"; then echo "$(basename "$p") loads Qt Widgets"; code=1; fi
done
exit $code
