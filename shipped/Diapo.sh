#!/bin/sh
# Starts the slideshow player on this file's folder (the disc, or a copy of
# the burn folder), named to it as its one argument. Run it as "sh Diapo.sh"
# when the disc is mounted without the right to execute programs: the player
# and the libraries beside it are then copied to the user's cache and started
# there, still on the disc's albums.
ici=$(CDPATH= cd -- "$(dirname -- "$0")" && pwd -P) || exit 1

# The plugins are those beside the player (its qt.conf says where), never
# the computer's own Qt's.
lancer() {
  unset QT_PLUGIN_PATH QT_QPA_PLATFORM_PLUGIN_PATH
  LD_LIBRARY_PATH="$1${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" "$1/Diapo" "$ici"
}

if [ -x "$ici/Diapo" ]; then
  lancer "$ici"
  code=$?
  # 126: the system refused to run it (a disc mounted noexec).
  [ "$code" -ne 126 ] && exit "$code"
fi

cache=${XDG_CACHE_HOME:-}
case "$cache" in /*) ;; *) cache="$HOME/.cache" ;; esac
copie="$cache/foyalis/lecteur"
mkdir -p "$copie" && chmod 700 "$copie" || exit 1
for f in "$ici"/*; do
  [ -f "$f" ] || continue
  case "$f" in
    *.ALB | *.alb | *.inf | */defaut3) ;;
    *) cp -f "$f" "$copie/" || exit 1 ;;
  esac
done
if [ -d "$ici/plugins" ]; then
  rm -rf "$copie/plugins" && cp -R "$ici/plugins" "$copie/" || exit 1
fi
chmod u+x "$copie/Diapo" || exit 1
lancer "$copie"
