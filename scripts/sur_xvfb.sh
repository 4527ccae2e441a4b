#!/usr/bin/env bash
# Runs a command on a virtual X display of its own (24 bits, 1920 x 1080
# unless --taille says otherwise), removed when the command ends:
#   sur_xvfb.sh [--gestionnaire] [--taille <width>x<height>] <program> [arguments...]
# With --gestionnaire a window manager (openbox, installed by scripts/deps.sh)
# frames the windows with their borders and title bars, as on a desktop.
set -euo pipefail
gerer=0
taille=1920x1080
while [ $# -gt 0 ]; do
  case "$1" in
    --gestionnaire) gerer=1; shift ;;
    --taille)
      [[ "${2:-}" =~ ^[0-9]+x[0-9]+$ ]] || { echo "--taille wants <width>x<height>" >&2; exit 2; }
      taille="$2"; shift 2 ;;
    *) break ;;
  esac
done
sortie=$(mktemp -p "${XDG_RUNTIME_DIR:-$HOME}" xvfb.XXXXXX)
serveur=
gestionnaire=
trap 'kill $gestionnaire $serveur 2>/dev/null; [ -z "$serveur" ] || wait "$serveur" 2>/dev/null; rm -f "$sortie" "$sortie.wm"' EXIT
trap 'exit 143' TERM INT
# Started again when it ends before it takes clients (several displays
# started at once on a loaded machine). Each wait is for an event (the
# display's number written, the display answering, the window manager
# named), bounded at 3 minutes (the tests' bound, tests/support/attente.h).
borne=1800  # tenths of a second
numero=
for _essai in 1 2 3; do
  : >"$sortie"
  Xvfb -displayfd 1 -nolisten tcp -screen 0 "${taille}x24" >"$sortie" 2>/dev/null &
  serveur=$!
  for _ in $(seq "$borne"); do
    [ -s "$sortie" ] && break
    kill -0 "$serveur" 2>/dev/null || break
    sleep 0.1
  done
  numero=$(head -n1 "$sortie")
  if [ -n "$numero" ]; then
    for _ in $(seq "$borne"); do
      kill -0 "$serveur" 2>/dev/null || break
      DISPLAY=":$numero" xprop -root >/dev/null 2>&1 && break 2
      sleep 0.1
    done
  fi
  kill "$serveur" 2>/dev/null || true
  wait "$serveur" 2>/dev/null || true
  serveur=
  numero=
done
[ -n "$numero" ] || { echo "Xvfb did not start (waited for its display to answer)" >&2; exit 1; }
if [ "$gerer" = 1 ]; then
  # Without it the frames would go unchecked: no quiet fallback.
  command -v openbox >/dev/null || { echo "openbox is missing (scripts/deps.sh installs it)" >&2; exit 1; }
  DISPLAY=":$numero" openbox --sm-disable --config-file "$(dirname "$0")/openbox_essais.xml" >"$sortie.wm" 2>&1 &
  gestionnaire=$!
  # Ready once it names itself on the root window (slow to come on a
  # loaded machine, where several displays start at once).
  pret=0
  for _ in $(seq "$borne"); do
    kill -0 "$gestionnaire" 2>/dev/null || break
    if [[ "$(DISPLAY=":$numero" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null)" == *"window id"* ]]; then
      pret=1
      break
    fi
    sleep 0.1
  done
  [ "$pret" = 1 ] || { echo "openbox did not start (waited for it to name itself on the root window):" >&2; cat "$sortie.wm" >&2; exit 1; }
fi
DISPLAY=":$numero" QT_QPA_PLATFORM=xcb "$@"
