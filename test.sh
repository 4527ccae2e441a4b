#!/usr/bin/env bash
# Installs what is missing, builds with the sanitizers and warnings as errors,
# and runs every test: each test program under C.UTF-8, under fr_FR.UTF-8 and
# with its test functions reversed. Builds the fuzz targets too (clang,
# libFuzzer, over the engines, in build-fuzz-essai) and runs each one for a
# second from its seeds. Prints one line per run; a failure names the test
# program and the run, and its output follows.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/deps.sh --fuzz
lanceur=()
if command -v ccache >/dev/null; then lanceur=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
# -O1 and line tables only: the sanitizers' reports keep their files and lines,
# and the build takes half the time it takes at -O2 with full debug data.
cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFOYALIS_SANITIZE=ON -DFOYALIS_WERROR=ON \
      -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DFOYALIS_BENCH=OFF "${lanceur[@]}" >/dev/null
# The fuzz build's check: the same flags, with clang and libFuzzer; only the
# fuzz targets (target `fuzz`), which link the engines alone.
CC=clang CXX=clang++ cmake -S . -B build-fuzz-essai -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFOYALIS_FUZZ=ON \
      -DFOYALIS_WERROR=ON -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DFOYALIS_BENCH=OFF "${lanceur[@]}" >/dev/null
construire() {
  local dossier=$1 debut=$SECONDS
  shift
  if ! cmake --build "$dossier" "$@" >"$dossier/construction.log" 2>&1; then
    grep -v '^\[[0-9]*/[0-9]*\] ' "$dossier/construction.log" | tail -n 80
    echo "build: FAILED ($dossier/construction.log)"
    exit 1
  fi
  echo "build: $dossier done in $((SECONDS - debut)) s"
}
construire build-san
construire build-fuzz-essai --target fuzz

export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
journal=build-san/essais.log
debut=$SECONDS
set +e
ctest --test-dir build-san --output-on-failure -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}" >"$journal" 2>&1
code=$?
# The fuzz targets' runs (tests fuzz.<target>), in the same log.
ctest --test-dir build-fuzz-essai -L fuzz --output-on-failure -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}" >>"$journal" 2>&1
code_fuzz=$?
[ "$code" -ne 0 ] || code=$code_fuzz
set -e
duree=$((SECONDS - debut))

# One line per run, from CTest's result lines ("n/N Test #k: name ... Passed").
awk -v duree="$duree" '
  match($0, /Test +#[0-9]+: [^ ]+/) {
    nom = substr($0, RSTART, RLENGTH); sub(/Test +#[0-9]+: /, "", nom)
    if (nom ~ /^fuzz\./) { run = "fuzz"; ou = "fuzz build" }
    else if (nom ~ /\.inverse$/) { run = "reversed"; sub(/\.inverse$/, "", nom); ou = "C.UTF-8, reversed" }
    else if (nom ~ /\.fr$/) { run = "fr_FR.UTF-8"; sub(/\.fr$/, "", nom); ou = "fr_FR.UTF-8" }
    else { run = "C.UTF-8"; ou = "C.UTF-8" }
    total[run]++
    if ($0 !~ / Passed +[0-9.]+ sec/) { echecs[run]++; noms[run] = noms[run] sprintf("\n    %s (%s)", nom, ou) }
  }
  END {
    n = split("C.UTF-8 fr_FR.UTF-8 reversed fuzz", runs, " ")
    for (i = 1; i <= n; i++) {
      r = runs[i]
      if (!(r in total)) { printf "%s: no test ran\n", r; continue }
      if (echecs[r] == 0) printf "%s: %d tests, all passed\n", r, total[r]
      else printf "%s: %d tests, %d FAILED:%s\n", r, total[r], echecs[r], noms[r]
    }
    printf "tests: %d s (CTest log: build-san/essais.log)\n", duree
  }' "$journal"

if [ "$code" -ne 0 ]; then
  # The failing programs' output, without the progress lines.
  grep -Ev '^ *Start +[0-9]+: | Passed +[0-9.]+ sec$' "$journal" || true
  exit "$code"
fi
