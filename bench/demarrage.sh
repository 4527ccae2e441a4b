#!/usr/bin/env bash
# Start-up to the first window: foyalis against a bare Qt Widgets window
# (bench_fenetrenue), then against the same window with a menu bar like
# foyalis's, on a virtual display, in pairs whose order alternates; prints
# the median ratio and the median times with the load average, and the
# median time from foyalis's first window to its start screen painted; last
# that time against the same from a window of the same size, menu bar and
# area with one child over it (bench_fenetrenue zone).
# bench/demarrage.sh BUILD_DIR [pairs]
set -euo pipefail
construit=$(realpath "${1:-build}")
paires=${2:-21}
ici=$(dirname "$(realpath "$0")")
travail=$(mktemp -d "$construit/demarrage.XXXXXX")
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$travail"' EXIT
cc -O2 -o "$travail/premierefenetre" "$ici/premierefenetre.c" -lX11

exec 3> "$travail/affichage"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp > /dev/null 2>&1 &
xvfb=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$travail/affichage" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n1 "$travail/affichage")"

# foyalis starts in a folder of its own, with a home of its own.
mkdir -p "$travail/programme" "$travail/maison"
mkdir -m 700 "$travail/run"
export HOME="$travail/maison" XDG_CONFIG_HOME="$travail/maison/.config" XDG_CACHE_HOME="$travail/maison/.cache" \
       XDG_RUNTIME_DIR="$travail/run"
mesurer() { (cd "$travail/programme" && "$travail/premierefenetre" "$@"); }
mesurer -e "$construit/foyalis" > /dev/null  # warm-up of both
mesurer "$construit/bench/bench_fenetrenue" > /dev/null
# Pairs against the bare window, then against the same window with a menu
# bar, then against that window at the program's size with its area painted.
for base in nue menus zone; do
  : > "$travail/paires"
  e=(); [ "$base" = zone ] && e=(-e)
  for i in $(seq "$paires"); do
    if (( i % 2 )); then
      f=$(mesurer -e "$construit/foyalis"); n=$(mesurer "${e[@]}" "$construit/bench/bench_fenetrenue" "$base")
    else
      n=$(mesurer "${e[@]}" "$construit/bench/bench_fenetrenue" "$base"); f=$(mesurer -e "$construit/foyalis")
    fi
    echo "$f $n" >> "$travail/paires"
  done
  python3 - "$travail/paires" "$paires" "$(cut -d' ' -f1-3 /proc/loadavg)" "$base" <<'PY'
import statistics, sys
paires = [tuple(map(float, l.split())) for l in open(sys.argv[1])]  # window, start screen, baseline[, its screen]
if sys.argv[4] == "zone":
    r = statistics.median(p[1] / p[3] for p in paires)
    e, z = statistics.median(p[1] for p in paires), statistics.median(p[3] for p in paires)
    print(f"first window to the start screen painted / to the same-sized window's area and child painted "
          f"({sys.argv[2]} pairs, load {sys.argv[3]}): {r:.2f} x  ({e:.1f} ms / {z:.1f} ms)")
    sys.exit(0)
r = statistics.median(p[0] / p[2] for p in paires)
f = statistics.median(p[0] for p in paires)
n = statistics.median(p[2] for p in paires)
e = statistics.median(p[1] for p in paires)
if sys.argv[4] == "nue":
    print(f"start-up to the first window / a bare Qt Widgets window ({sys.argv[2]} pairs, load {sys.argv[3]}): "
          f"{r:.2f} x  ({f:.1f} ms / {n:.1f} ms, for reference: the menu bar alone is most of it)")
else:
    print(f"start-up to the first window / the same window with a menu bar ({sys.argv[2]} pairs, load {sys.argv[3]}): "
          f"{r:.2f} x  ({f:.1f} ms / {n:.1f} ms, goal <= 1.25 x){'' if r <= 1.25 else '  NOT MET'}")
    print(f"first window to the start screen painted ({sys.argv[2]} runs, load {sys.argv[3]}): "
          f"{e:.1f} ms  (goal <= 100 ms){'' if 0 <= e <= 100 else '  NOT MET'}")
PY
done
