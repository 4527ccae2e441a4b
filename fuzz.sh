#!/usr/bin/env bash
# The fuzz build: installs what it needs, builds the targets of fuzz/ with
# clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer, and runs
# each target for the given seconds (default 600), seeded from the test
# fixtures (remade by fuzz/semences.cpp) and the shipped files. Each input has
# a time and a memory limit (fuzz/commun.sh). Findings go to fuzz-trouvailles/<target>/; the
# command exits non-zero when there is one.
#
#   ./fuzz.sh [seconds per target] [target ...]
#
# FOYALIS_FUZZ_PARALLELE=n runs n targets at once (default 1).
set -euo pipefail
cd "$(dirname "$0")"
racine=$PWD
# The limits of each input and where the seeds come from (fuzz/commun.sh).
source fuzz/commun.sh
bash scripts/deps.sh --fuzz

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

# Inputs up to 64 KiB; the readers of downloaded pages up to the HTTP
# answer's bound of 4 MiB (Inet::TailleMaximale) and a little more for the
# other parts of their input.
longueur_max() {
  case $1 in
    historique|pagecotes) echo $((4 * 1024 * 1024 + 4096)) ;;
    *) echo 65536 ;;
  esac
}

lancer() {
  local c=$1 dossier=$travail/$1 rc=0
  mkdir -p "$dossier/corpus" "$trouvailles/$c"
  local semences
  semences_de "$c" "$travail" "$racine"
  (cd "$dossier" && XDG_CACHE_HOME="$dossier/cache" ASAN_OPTIONS=detect_leaks=0 \
     "$racine/$construction/fuzz/fuzz_$c" -max_total_time="$secondes" -timeout=$limite_dure \
     -report_slow_units=$limite_lente -rss_limit_mb=$limite_rss -malloc_limit_mb=$limite_allocation \
     -max_len="$(longueur_max "$c")" -print_final_stats=1 \
     -artifact_prefix="$trouvailles/$c/" corpus "${semences[@]}" >journal.txt 2>&1) || rc=$?
  rm -rf "$dossier/cache"
  reprendre_lents "$c" || rc=1
  echo "$c: exit $rc, $(grep -h 'stat::number_of_executed_units' "$dossier/journal.txt" | awk '{print $2}') inputs," \
       "peak $(grep -h 'stat::peak_rss_mb' "$dossier/journal.txt" | awk '{print $2}') MB"
  return $rc
}

# An input reported slow (or timed out) is timed again alone, by the processor
# time it takes (what a niced process starved by the machine's load does not
# change): run five times less run once, over four (below 0 when start-up
# costs vary: read as 0). It is a finding when that
# is a second or more, else the load made it slow and it is put aside in the
# target's work folder.
temps_processeur() {
  local c=$1 dossier=$travail/$1 t
  shift
  t=$( (cd "$dossier" && XDG_CACHE_HOME="$dossier/cache" ASAN_OPTIONS=detect_leaks=0 timeout 120 \
        "$racine/$construction/fuzz/fuzz_$c" "$@" >/dev/null 2>&1; times) | tail -1)
  rm -rf "$dossier/cache"
  awk '{ s = 0; for (i = 1; i <= 2; ++i) { split($i, p, "m"); s += p[1] * 60 + p[2] } print s }' <<<"$t"
}
reprendre_lents() {
  local c=$1 dossier=$travail/$1 lent=0 f un cinq ms
  for f in "$trouvailles/$c"/slow-unit-* "$trouvailles/$c"/timeout-*; do
    [ -e "$f" ] || continue
    un=$(temps_processeur "$c" "$f")
    cinq=$(temps_processeur "$c" "$f" "$f" "$f" "$f" "$f")
    ms=$(awk -v a="$un" -v b="$cinq" 'BEGIN { v = (b - a) / 4 * 1000; printf "%d", (v > 0 ? v : 0) }')
    if [ "$ms" -lt 1000 ]; then
      mkdir -p "$dossier/lents"
      mv "$f" "$dossier/lents/"
      echo "$c: $(basename "$f") takes $ms ms of processor alone: slow under load only"
    else
      echo "$c: $(basename "$f") takes $ms ms of processor alone"
      lent=1
    fi
  done
  return $lent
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

if [ -n "$(find "$trouvailles" -type f -print -quit 2>/dev/null)" ]; then
  echo "Findings in $trouvailles:"; find "$trouvailles" -type f
  echec=1
fi
exit $echec
