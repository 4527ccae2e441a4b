#!/usr/bin/env bash
# The check that engine tests load no Qt Widgets (sans_widgets.sh), against a
# stand-in for ldd: it names the library first and goes on writing after a
# pause, as ldd does on a busy machine, so that a search which stops at its
# first match would cut it off; and an ldd that fails is no answer.
# Usage: tst_sans_widgets.sh <sans_widgets.sh> <folder for the stand-in>
set -uo pipefail
script=$(realpath "$1") || exit 2
travail=$(mktemp -d "$(realpath "$2")/sans_widgets.XXXXXX") || exit 2
trap 'rm -rf "$travail"' EXIT
mkdir -p "$travail/bin"
# Programs named "ecran*" load Qt Widgets, "moteur*" do not, "casse*" make ldd fail.
cat >"$travail/bin/ldd" <<'LDD'
#!/usr/bin/env bash
case "$(basename "$1")" in
  casse*) echo "ldd: $1: not a dynamic executable" >&2; exit 1 ;;
  ecran*) echo "	libQt6Widgets.so.6 => /usr/lib/libQt6Widgets.so.6 (0x1)" ;;
esac
sleep 0.2
for i in $(seq 2000); do echo "	libautre$i.so => /usr/lib/libautre$i.so (0x1)"; done
LDD
chmod +x "$travail/bin/ldd"
for p in ecran moteur1 moteur2 ecran_moteur casse_moteur; do : >"$travail/$p"; done

echecs=0
# expected exit | what the output must hold | programs
while IFS='|' read -r attendu message programmes; do
  [ -n "$attendu" ] || continue
  read -ra liste <<<"$programmes"
  sortie=$(PATH="$travail/bin:$PATH" bash "$script" "${liste[@]/#/$travail/}" 2>&1)
  code=$?
  [ "$code" -eq "$attendu" ] || { echo "FAIL: $programmes: exit $code, not $attendu: $sortie"; echecs=$((echecs + 1)); }
  [[ "$sortie" == *"$message"* ]] || { echo "FAIL: $programmes: no « $message » in: $sortie"; echecs=$((echecs + 1)); }
done <<'ROWS'
0||ecran moteur1 moteur2
1|ecran_moteur loads Qt Widgets|ecran moteur1 ecran_moteur
1|moteur1: Qt Widgets not seen by ldd|moteur1 moteur2
1|ldd casse_moteur failed|ecran moteur1 casse_moteur
1|ldd casse_moteur failed|casse_moteur moteur1
ROWS
[ "$echecs" -eq 0 ] && echo "the check reads ldd whole"
exit $((echecs > 0))
