#!/usr/bin/env bash
# The fuzz build's check of one target (CTest, fuzz/CMakeLists.txt): its seeds
# (those of fuzz_semences and, for documentation and internet, the shipped
# files), then a second of fuzzing from them, with a fixed seed and the
# memory limits of fuzz.sh. A finding fails the test; its input is kept in
# <work folder>/<target>/trouvailles/.
#
#   fuzz/essai.sh <fuzz_<target> program> <work folder> <source folder>
set -euo pipefail
programme=$1 travail=$2 source=$3
source "$source/fuzz/commun.sh"
c=$(basename "$programme")
c=${c#fuzz_}
dossier=$travail/$c
rm -rf "$dossier"
mkdir -p "$dossier/corpus" "$dossier/trouvailles"
semences_de "$c" "$travail" "$source"
cd "$dossier"
rc=0
XDG_CACHE_HOME="$dossier/cache" ASAN_OPTIONS=detect_leaks=0 \
  "$programme" -seed=1 -max_total_time=1 -timeout=$limite_dure -rss_limit_mb=$limite_rss \
  -malloc_limit_mb=$limite_allocation \
  -artifact_prefix="$dossier/trouvailles/" corpus "${semences[@]}" >journal.txt 2>&1 || rc=$?
rm -rf "$dossier/cache"
if [ "$rc" -ne 0 ] || [ -n "$(ls -A trouvailles)" ]; then
  tail -n 60 journal.txt
  echo "fuzz_$c: exit $rc; replay with: $programme $dossier/trouvailles/<file>"
  ls trouvailles
  exit 1
fi
grep -h '^Done ' journal.txt || true
