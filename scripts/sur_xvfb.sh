#!/usr/bin/env bash
# Runs a command on a virtual X display of its own (1920 x 1080, 24 bits),
# with a window manager when openbox is installed (windows then have their
# frame and title bar), removed when the command ends:
# sur_xvfb.sh <program> [arguments...]
set -euo pipefail
sortie=$(mktemp -p "${XDG_RUNTIME_DIR:-$HOME}" xvfb.XXXXXX)
Xvfb -displayfd 1 -nolisten tcp -screen 0 1920x1080x24 >"$sortie" 2>/dev/null &
serveur=$!
gestionnaire=
trap 'kill $gestionnaire "$serveur" 2>/dev/null; wait "$serveur" 2>/dev/null; rm -f "$sortie"' EXIT
trap 'exit 143' TERM INT
for _ in $(seq 100); do
  [ -s "$sortie" ] && break
  sleep 0.1
done
numero=$(head -n1 "$sortie")
[ -n "$numero" ] || { echo "Xvfb did not start" >&2; exit 1; }
if command -v openbox >/dev/null; then
  DISPLAY=":$numero" openbox --sm-disable >/dev/null 2>&1 &
  gestionnaire=$!
  # Ready once it names itself on the root window.
  for _ in $(seq 50); do
    DISPLAY=":$numero" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
fi
DISPLAY=":$numero" QT_QPA_PLATFORM=xcb "$@"
