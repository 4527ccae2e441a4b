#!/usr/bin/env bash
# The layer check (scripts/couches.sh) on a small tree of its own: it passes
# on the tree as written, and each row below crosses one layer and must make
# it fail with the breach it names.
# Usage: tst_couches.sh <couches.sh> <folder for the trees>
set -uo pipefail
script=$(realpath "$1") || exit 2
travail=$(mktemp -d "$(realpath "$2")/couches.XXXXXX") || exit 2
trap 'rm -rf "$travail"' EXIT

# platform (its widget layer: formes; its internet library: reseau), core
# and its screens, and three engines: haut links bas and the internet
# library, cime links haut (so bas too).
arbre() {
  rm -rf "$travail/arbre"
  mkdir -p "$travail/arbre" && cd "$travail/arbre" || exit 2
  mkdir -p platform core/screens bas/screens haut/screens cime
  cat >CMakeLists.txt <<'EOF'
foyalis_platform(formes INTERNET reseau)
foyalis_engines(core platform)
foyalis_screens(core platform_widgets)
foyalis_engines(bas core)
foyalis_screens(bas core_screens)
foyalis_engines(haut core bas platform_internet)
foyalis_screens(haut core_screens)
foyalis_engines(cime haut)
EOF
  printf '#include <QByteArray>\n' >platform/texte.h
  printf '#include <QString>\nint MsgBox(const QString &texte);\n' >platform/boites.h
  printf '#include "platform/texte.h"\n#include <QWidget>\n' >platform/formes.h
  printf '#include "platform/texte.h"\n' >core/calcul.h
  printf '#include "core/calcul.h"\n#include "platform/formes.h"\n' >core/screens/ecran.h
  printf '#include "core/calcul.h"\n#include <QList>\n// Its screen shows it with MsgBox(texte).\n' >bas/bas.h
  printf '#include "bas/bas.h"\n' >bas/bas.cpp
  printf '#include "bas/bas.h"\n#include "core/screens/ecran.h"\n#include "platform/boites.h"\n#include <QLabel>\n' >bas/screens/vue.h
  printf 'inline int avertir() { return MsgBox("x"); }\n' >>bas/screens/vue.h
  printf '#include "platform/texte.h"\n' >platform/reseau.h
  printf '#include "bas/bas.h"\n#include "platform/reseau.h"\n' >haut/haut.h
  printf '#include "haut/haut.h"\n#include "core/screens/ecran.h"\n' >haut/screens/panneau.h
  printf '#include "haut/haut.h"\n#include "bas/bas.h"\n' >cime/cime.cpp
}

echecs=0
echec() { echo "FAIL: $1"; echecs=$((echecs + 1)); }

arbre
if sortie=$(bash "$script" "$travail/arbre" 2>&1); then
  [[ "$sortie" == *"layers hold"* ]] || echec "tree as written: $sortie"
else
  echec "tree as written fails: $sortie"
fi

# name | file | line added to it | breach expected
while IFS='|' read -r nom fichier ligne attendu; do
  [ -n "$nom" ] || continue
  arbre
  printf '%s\n' "$ligne" >>"$fichier"
  sortie=$(bash "$script" "$travail/arbre" 2>&1)
  code=$?
  [ "$code" -eq 1 ] || echec "$nom: exit $code, not 1: $sortie"
  [[ "$sortie" == *"$attendu"* ]] || echec "$nom: no « $attendu » in: $sortie"
done <<'EOF'
engine up the graph|bas/bas.cpp|#include "haut/haut.h"|bas/bas.cpp: bas includes haut/haut.h of haut, which it does not link
engine up, relative path|bas/bas.cpp|#include "../haut/haut.h"|bas/bas.cpp: bas includes haut/haut.h of haut, which it does not link
engine of a sibling|haut/haut.h|#include "cime/cime.h"|haut/haut.h: haut includes cime/cime.h of cime, which it does not link
engine to its screens|haut/haut.h|#include "haut/screens/panneau.h"|haut/haut.h: an engine includes the screen header haut/screens/panneau.h
engine to the widget layer|bas/bas.h|#include "platform/formes.h"|bas/bas.h: an engine includes the widget header platform/formes.h
engine to Qt Widgets|cime/cime.cpp|#include <QMessageBox>|cime/cime.cpp: an engine includes the widget header QMessageBox
engine to Qt Print Support|bas/bas.cpp|#include <QtPrintSupport/QPrinter>|bas/bas.cpp: an engine includes the widget header QtPrintSupport/QPrinter
core to a subsystem|core/calcul.h|#include "bas/bas.h"|core/calcul.h: core includes bas/bas.h of bas, which it does not link
platform to core|platform/texte.h|#include "core/calcul.h"|platform/texte.h: platform includes core/calcul.h of core, which it does not link
engine to the internet library it does not link|bas/bas.cpp|#include "platform/reseau.h"|bas/bas.cpp: bas includes platform/reseau.h of platform_internet, which it does not link
platform to its widget layer|platform/texte.h|#include "platform/formes.h"|platform/texte.h: an engine includes the widget header platform/formes.h
screen to another subsystem's screen|haut/screens/panneau.h|#include "bas/screens/vue.h"|haut/screens/panneau.h: includes another subsystem's screen bas/screens/vue.h
screen to an engine it does not reach|bas/screens/vue.h|#include "haut/haut.h"|bas/screens/vue.h: bas_screens includes haut/haut.h of haut, which it does not link
engine library linking screens|CMakeLists.txt|foyalis_engines(cime haut core_screens)|CMakeLists.txt: the engine library cime links core_screens
engine library linking Qt Widgets|CMakeLists.txt|foyalis_engines(cime haut Qt6::Widgets)|CMakeLists.txt: the engine library cime links Qt6::Widgets
engine to the boxes|bas/bas.cpp|#include "platform/boites.h"|bas/bas.cpp: an engine includes the box header platform/boites.h
engine showing a box|haut/haut.h|inline int f() { return MsgBox("x"); }|haut/haut.h: an engine calls MsgBox
engine asking a text|cime/cime.cpp|QString t = InputBox ("x");|cime/cime.cpp: an engine calls InputBox
libraries linking each other|CMakeLists.txt|foyalis_engines(bas core haut)|CMakeLists.txt: bas links haut, which links bas
EOF

if [ "$echecs" -gt 0 ]; then
  echo "$echecs case(s) failed"
  exit 1
fi
echo "layer check: every case holds"
