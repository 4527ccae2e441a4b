#!/usr/bin/env bash
# Runs a command on a virtual X display of its own (1920 x 1080, 24 bits),
# removed when the command ends: sur_xvfb.sh <program> [arguments...]
set -euo pipefail
sortie=$(mktemp -p "${XDG_RUNTIME_DIR:-$HOME}" xvfb.XXXXXX)
Xvfb -displayfd 1 -nolisten tcp -screen 0 1920x1080x24 >"$sortie" 2>/dev/null &
serveur=$!
trap 'kill "$serveur" 2>/dev/null; wait "$serveur" 2>/dev/null; rm -f "$sortie"' EXIT
trap 'exit 143' TERM INT
for _ in $(seq 100); do
  [ -s "$sortie" ] && break
  sleep 0.1
done
numero=$(head -n1 "$sortie")
[ -n "$numero" ] || { echo "Xvfb did not start" >&2; exit 1; }
DISPLAY=":$numero" QT_QPA_PLATFORM=xcb "$@"
