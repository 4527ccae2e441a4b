#!/usr/bin/env bash
# Layer rules of the source tree (HACKING.md): platform/ includes only
# platform/; an engine (a file outside screens/) includes no screens/ header
# and no Qt Widgets header; core includes no subsystem; a subsystem includes
# other subsystems' engine headers only. Prints each breach; fails on any.
set -uo pipefail
racine="${1:-$(dirname "$0")/..}"
cd "$racine" || exit 2
sous_systemes="portfolio|quotes|reports|household|organizer|catalogues|albums|player|reminder"
# Headers of Qt Widgets (and of the platform's widget layer).
widgets='^(QtWidgets/.*|Q(Widget|Dialog|Label|PushButton|LineEdit|TextEdit|PlainTextEdit|ListWidget|TreeWidget|TableWidget|ComboBox|CheckBox|RadioButton|GroupBox|Frame|MainWindow|MdiArea|MdiSubWindow|Menu|MenuBar|Action|MessageBox|InputDialog|FileDialog|ScrollArea|AbstractScrollArea|AbstractButton|ToolTip|ApplicationWidgets|Application|Layout|BoxLayout|GridLayout|HBoxLayout|VBoxLayout|SpinBox|Slider|ProgressBar|StatusBar|ToolBar|TabWidget|StackedWidget|Splitter|ScrollBar|StyleOption.*|Style|GraphicsView|GraphicsScene|Calendar.*|DateEdit|ListView|TreeView|TableView|HeaderView|Completer|ButtonGroup|Shortcut|SystemTrayIcon|Wizard|Splash.*)|platform/(formes|grille|molette)\.h)$'
directive='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^>"]+)[>"]'
fautes=0
faute() { echo "$1: $2"; fautes=$((fautes + 1)); }
while IFS= read -r fichier; do
  dossier="${fichier%%/*}"
  while IFS= read -r ligne; do
    [[ "$ligne" =~ $directive ]] || continue
    inclus=${BASH_REMATCH[1]}
    if [ "$dossier" = platform ]; then
      [[ "$inclus" =~ ^(core|$sous_systemes|tests|bench|programs)/ ]] && faute "$fichier" "platform/ includes $inclus"
      continue
    fi
    if [[ "$fichier" != */screens/* ]]; then
      [[ "$inclus" == */screens/* ]] && faute "$fichier" "an engine includes the screen header $inclus"
      [[ "$inclus" =~ $widgets ]] && faute "$fichier" "an engine includes the widget header $inclus"
    fi
    if [ "$dossier" = core ] && [[ "$inclus" =~ ^($sous_systemes)/ ]]; then
      faute "$fichier" "core includes the subsystem header $inclus"
    fi
    # The player carries the album screens' viewer and option panel.
    [ "$dossier" = player ] && [[ "$inclus" =~ ^albums/screens/(album2|panneauoptions)\.h$ ]] && continue
    if [[ "$dossier" =~ ^($sous_systemes)$ ]] && [[ "$inclus" =~ ^($sous_systemes)/screens/ ]] && [[ "$inclus" != "$dossier"/* ]]; then
      faute "$fichier" "includes another subsystem's screen $inclus"
    fi
  done < <(grep -E '^[[:space:]]*#[[:space:]]*include' "$fichier")
done < <(find platform core portfolio quotes reports household organizer catalogues albums player reminder \
           \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null | sort)
if [ "$fautes" -gt 0 ]; then
  echo "$fautes include(s) cross the layers"
  exit 1
fi
echo "layers hold"
