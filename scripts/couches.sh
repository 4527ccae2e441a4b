#!/usr/bin/env bash
# Layer rules of the source tree (HACKING.md), checked against the library
# graph that CMakeLists.txt declares (foyalis_platform, foyalis_engines,
# foyalis_screens): a file of a library includes only headers of that
# library and of the libraries it links, directly or through others; an
# engine includes no screens/ header and no Qt Widgets header; an engine
# outside platform/ includes no platform/boites.h and calls no MsgBox or
# InputBox (its screen shows what it hands back); a subsystem
# includes no other subsystem's screens (the player's viewer and option
# panel aside). An engine library links no screens library, no widget layer
# and no Qt Widgets, and no two libraries link each other. Prints each
# breach; fails on any.
set -uo pipefail
racine="${1:-$(dirname "$0")/..}"
cd "$racine" || exit 2
if [ ! -f CMakeLists.txt ]; then
  echo "no CMakeLists.txt in $racine"
  exit 2
fi

# Headers of Qt Widgets and of Qt Print Support, which links it.
widgets='^(QtWidgets/.*|QtPrintSupport/.*|QPrint.*|Q(Widget|Dialog|Label|PushButton|LineEdit|TextEdit|PlainTextEdit|ListWidget|TreeWidget|TableWidget|ComboBox|CheckBox|RadioButton|GroupBox|Frame|MainWindow|MdiArea|MdiSubWindow|Menu|MenuBar|Action|MessageBox|InputDialog|FileDialog|ScrollArea|AbstractScrollArea|AbstractButton|ToolTip|ApplicationWidgets|Application|Layout|BoxLayout|GridLayout|HBoxLayout|VBoxLayout|SpinBox|Slider|ProgressBar|StatusBar|ToolBar|TabWidget|StackedWidget|Splitter|ScrollBar|StyleOption.*|Style|GraphicsView|GraphicsScene|Calendar.*|DateEdit|ListView|TreeView|TableView|HeaderView|Completer|ButtonGroup|Shortcut|SystemTrayIcon|Wizard|Splash.*))$'
directive='^[[:space:]]*#[[:space:]]*include[[:space:]]*([<"])([^>"]+)[>"]'
fautes=0
faute() { echo "$1: $2"; fautes=$((fautes + 1)); }

# ---- The graph --------------------------------------------------------------
declare -A liens      # library -> what its line links (libraries and others)
declare -A widgetsPF  # unit of platform/ in the widget layer
declare -A internetPF # unit of platform/ in platform_internet (named after INTERNET)
declarations=$(sed 's/#.*//' CMakeLists.txt | tr '\n' ' ' |
               grep -oE 'foyalis_(platform|engines|screens)\([^)]*\)')
while IFS= read -r decl; do
  [ -n "$decl" ] || continue
  genre=${decl%%(*}
  args=${decl#*(}
  read -ra mots <<<"${args%)}"
  case $genre in
    foyalis_platform)
      liens[platform]=""
      liens[platform_widgets]="platform"
      internet=0
      for u in "${mots[@]}"; do
        if [ "$u" = INTERNET ]; then
          internet=1
          liens[platform_internet]="platform"
        elif [ "$internet" = 1 ]; then
          internetPF[$u]=1
        else
          widgetsPF[$u]=1
        fi
      done
      ;;
    foyalis_engines) liens[${mots[0]}]="${mots[*]:1}" ;;
    foyalis_screens) liens[${mots[0]}_screens]="${mots[*]}" ;;
  esac
done <<<"$declarations"
if [ -z "${liens[platform]+x}" ]; then
  echo "CMakeLists.txt declares no foyalis_platform line"
  exit 2
fi

est_ecrans() { [[ "$1" == *_screens || "$1" == platform_widgets ]]; }

# Every library a library reaches through its links (itself included).
declare -A atteint
for bib in "${!liens[@]}"; do
  declare -A vu=()
  pile=("$bib")
  while [ ${#pile[@]} -gt 0 ]; do
    b=${pile[-1]}
    unset 'pile[-1]'
    [ -n "${vu[$b]+x}" ] && continue
    vu[$b]=1
    for d in ${liens[$b]}; do
      [ -n "${liens[$d]+x}" ] && pile+=("$d")
    done
  done
  atteint[$bib]=" ${!vu[*]} "
  unset vu
done

for bib in $(printf '%s\n' "${!liens[@]}" | sort); do
  for d in ${liens[$bib]}; do
    if [ -n "${liens[$d]+x}" ]; then
      [[ "${atteint[$d]}" == *" $bib "* ]] && faute CMakeLists.txt "$bib links $d, which links $bib"
      ! est_ecrans "$bib" && est_ecrans "$d" && faute CMakeLists.txt "the engine library $bib links $d"
    elif ! est_ecrans "$bib" && [[ "$d" =~ ^Qt6?::(Widgets|PrintSupport)$ ]]; then
      faute CMakeLists.txt "the engine library $bib links $d"
    fi
  done
done

# The library a file of the tree belongs to, into $B ("" when none).
bibliotheque() {
  local haut=${1%%/*} reste=${1#*/} b=""
  B=""
  [[ "$1" == */* ]] || return 0
  if [ "$haut" = platform ]; then
    [[ "$reste" == */* ]] && return 0
    b=platform
    [ -n "${widgetsPF[${reste%.*}]+x}" ] && b=platform_widgets
    [ -n "${internetPF[${reste%.*}]+x}" ] && b=platform_internet
  elif [[ "$reste" == screens/* ]]; then
    [[ "${reste#screens/}" == */* ]] && return 0
    b=${haut}_screens
  else
    [[ "$reste" == */* ]] && return 0
    b=$haut
  fi
  [ -n "${liens[$b]+x}" ] && B=$b
  return 0
}

# ---- Every include of every library file ------------------------------------
declare -A dossiers
for bib in "${!liens[@]}"; do
  d=${bib%_screens}
  [[ "$d" == platform_* ]] && d=platform
  [ -d "$d" ] && dossiers[$d]=1
done
while IFS= read -r fichier; do
  bibliotheque "$fichier"
  bib=$B
  [ -n "$bib" ] || continue
  dossier="${fichier%%/*}"
  while IFS= read -r ligne; do
    [[ "$ligne" =~ $directive ]] || continue
    inclus=${BASH_REMATCH[2]}
    # A quoted include is looked for beside the file first.
    if [ "${BASH_REMATCH[1]}" = '"' ] && [ -f "${fichier%/*}/$inclus" ]; then
      inclus=$(realpath -m --relative-to=. "${fichier%/*}/$inclus")
    fi
    bibliotheque "$inclus"
    cible=$B
    signale=0
    if ! est_ecrans "$bib"; then
      [[ "$inclus" == */screens/* ]] && faute "$fichier" "an engine includes the screen header $inclus" && signale=1
      if [[ "$inclus" =~ $widgets ]] || [ "$cible" = platform_widgets ]; then
        faute "$fichier" "an engine includes the widget header $inclus"
        signale=1
      fi
    fi
    if ! est_ecrans "$bib" && [ "$bib" != platform ] && [ "$inclus" = platform/boites.h ]; then
      faute "$fichier" "an engine includes the box header platform/boites.h"
      signale=1
    fi
    if [ "$signale" = 1 ]; then
      :
    elif [ -n "$cible" ]; then
      [[ "${atteint[$bib]}" == *" $cible "* ]] || faute "$fichier" "$bib includes $inclus of $cible, which it does not link"
    elif [[ "$inclus" == */* ]] && [ -d "${inclus%%/*}" ] && [ -e "$inclus" ]; then
      faute "$fichier" "$bib includes $inclus, which no library holds"
    fi
    # The player carries the album screens' viewer and option panel.
    [ "$dossier" = player ] && [[ "$inclus" =~ ^albums/screens/(album2|panneauoptions)\.h$ ]] && continue
    if [ "$dossier" != core ] && [ "$dossier" != platform ] && [[ "$inclus" == */screens/* ]] &&
       [[ "$inclus" != "$dossier"/* ]] && [[ "$inclus" != core/screens/* ]]; then
      faute "$fichier" "includes another subsystem's screen $inclus"
    fi
  done < <(grep -E '^[[:space:]]*#[[:space:]]*include' "$fichier")
  # An engine shows no box: what it has to tell or ask goes to its caller.
  if ! est_ecrans "$bib" && [ "$bib" != platform ]; then
    while IFS= read -r boite; do
      [ -n "$boite" ] && faute "$fichier" "an engine calls $boite"
    done < <(sed 's://.*$::' "$fichier" | grep -oE '(^|[^[:alnum:]_])(MsgBox|InputBox)[[:space:]]*\(' |
             grep -oE 'MsgBox|InputBox' | sort -u)
  fi
done < <(find "${!dossiers[@]}" -maxdepth 2 \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null | sort)
if [ "$fautes" -gt 0 ]; then
  echo "$fautes breach(es) of the layers"
  exit 1
fi
echo "layers hold"
