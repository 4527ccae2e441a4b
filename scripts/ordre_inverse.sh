#!/usr/bin/env bash
# Runs a Qt Test program with its test functions in reverse order: every
# test must pass whatever ran before it.
set -euo pipefail
programme="$1"
mapfile -t fonctions < <("$programme" -functions | sed -n 's/^\([A-Za-z_][A-Za-z0-9_]*\)()$/\1/p')
if [ ${#fonctions[@]} -eq 0 ]; then
  echo "no test function listed by $programme" >&2
  exit 1
fi
inverses=()
for ((i = ${#fonctions[@]} - 1; i >= 0; i--)); do inverses+=("${fonctions[i]}"); done
exec "$programme" "${inverses[@]}"
