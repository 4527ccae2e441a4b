#!/usr/bin/env bash
# The fuzz build: installs what it needs, builds the targets of fuzz/ with
# clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer, and runs
# each target for the given seconds (default 600), seeded from the test
# fixtures (remade by fuzz/semences.cpp) and the shipped files. Each input has
# a time and a memory limit. Findings go to fuzz-trouvailles/<target>/; the
# command exits non-zero when there is one.
#
#   ./fuzz.sh [seconds per target] [target ...]
#
# FOYALIS_FUZZ_PARALLELE=n runs n targets at once (default 1).
set -euo pipefail
cd "$(dirname "$0")"
racine=$PWD
bash scripts/deps.sh
manquants=()
for p in clang libclang-rt-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || manquants+=("$p")
done
if [ ${#manquants[@]} -gt 0 ]; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${manquants[@]}"
fi

secondes=${1:-600}
[ $# -gt 0 ] && shift
cibles=("$@")
if [ ${#cibles[@]} -eq 0 ]; then
  for f in fuzz/fuzz_*.cpp; do n=$(basename "$f" .cpp); cibles+=("${n#fuzz_}"); done
fi

construction=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$construction" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DFOYALIS_FUZZ=ON -DFOYALIS_BENCH=OFF >/dev/null
cmake --build "$construction" --target fuzz_semences "${cibles[@]/#/fuzz_}"

# The targets' work files go to a memory file system when there is one: each
# save flushes its files to disk, which would make most of the run's time.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  travail=/dev/shm/foyalis-fuzz-$(id -u)/$(printf %s "$racine" | cksum | cut -d' ' -f1)
else
  travail=$racine/$construction/fuzz-travail
fi
mkdir -p -m 0700 "$travail"
trouvailles=$racine/fuzz-trouvailles
mkdir -p "$trouvailles"
rm -rf "$travail/semences"
"$construction/fuzz/fuzz_semences" "$travail/semences"

lancer() {
  local c=$1 dossier=$travail/$1 rc=0
  mkdir -p "$dossier/corpus" "$trouvailles/$c"
  local semences=()
  [ -d "$travail/semences/$c" ] && semences+=("$travail/semences/$c")
  [ "$c" = documentation ] && semences+=("$racine/shipped")
  (cd "$dossier" && XDG_CACHE_HOME="$dossier/cache" ASAN_OPTIONS=detect_leaks=0 \
     "$racine/$construction/fuzz/fuzz_$c" -max_total_time="$secondes" -timeout=10 -rss_limit_mb=2048 \
     -malloc_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
     -artifact_prefix="$trouvailles/$c/" corpus "${semences[@]}" >journal.txt 2>&1) || rc=$?
  rm -rf "$dossier"/travail-*
  echo "$c: exit $rc, $(grep -h 'stat::number_of_executed_units' "$dossier/journal.txt" | awk '{print $2}') inputs"
  return $rc
}

parallele=${FOYALIS_FUZZ_PARALLELE:-1}
echec=0
for c in "${cibles[@]}"; do
  lancer "$c" &
  en_cours=$((${en_cours:-0} + 1))
  if [ "$en_cours" -ge "$parallele" ]; then
    wait -n || echec=1
    en_cours=$((en_cours - 1))
  fi
done
while [ "${en_cours:-0}" -gt 0 ]; do
  wait -n || echec=1
  en_cours=$((en_cours - 1))
done

if [ -n "$(find "$trouvailles" -type f 2>/dev/null | head -1)" ]; then
  echo "Findings in $trouvailles:"; find "$trouvailles" -type f
  echec=1
fi
exit $echec
