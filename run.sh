#!/usr/bin/env bash
# Installs what is missing, builds the three programs (no tests, no
# benchmarks), installs them into the per-user program folder with a menu
# entry and starts foyalis from it.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/deps.sh
programme="${HOME}/.local/share/foyalis"
lanceur=()
if command -v ccache >/dev/null; then lanceur=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DFOYALIS_TESTS=OFF -DFOYALIS_BENCH=OFF "${lanceur[@]}" -DCMAKE_INSTALL_PREFIX="$programme" >/dev/null
cmake --build build
cmake --install build >/dev/null
exec "$programme/foyalis"
