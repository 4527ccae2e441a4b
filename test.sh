#!/usr/bin/env bash
# Installs what is missing, builds with the sanitizers and warnings as errors,
# and runs every test (each test program in its usual order and reversed).
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/deps.sh
lanceur=()
if command -v ccache >/dev/null; then lanceur=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFOYALIS_SANITIZE=ON -DFOYALIS_WERROR=ON \
      -DFOYALIS_BENCH=OFF "${lanceur[@]}" >/dev/null
cmake --build build-san
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-san --output-on-failure -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}"
