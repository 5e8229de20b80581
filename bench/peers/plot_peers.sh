#!/usr/bin/env bash
# Draws the peers chart from bench_peers' --tsv output: rows against
# milliseconds on log scales, one panel a question, one line a contender.
#   bench/peers/plot_peers.sh peers.tsv docs/bench_peers.png
# Needs gnuplot (Debian: gnuplot-nox).
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 RESULTS.tsv OUTPUT.png" >&2
  exit 2
fi
tsv=$1
png=$2
command -v gnuplot >/dev/null || { echo "gnuplot is not installed (apt-get install gnuplot-nox)" >&2; exit 1; }
[ -r "$tsv" ] || { echo "cannot read $tsv" >&2; exit 1; }

machine=$(sed -n 's/^# machine: //p' "$tsv" | head -1)
read -r short long < <(sed -n 's/^# terms: //p' "$tsv" | head -1)
short=${short:-?}
long=${long:-?}

# Sorting has no QSortFilterProxyModel line; gnuplot's note about it is dropped.
gnuplot 2> >(grep -v "Skipping data file with no valid points" >&2) <<GNUPLOT
set terminal pngcairo size 1200,1350 font "DejaVu Sans,10"
set output "$png"
set datafile separator "\t"
set logscale xy
set format x "%.0s%c"
set format y "10^{%L}"
set xlabel "rows"
set ylabel "milliseconds (median)"
set grid xtics ytics mxtics mytics lc rgb "#dddddd"
set key bottom right font ",9"
set xrange [1000:2000000]
set multiplot layout 3,2 title "Quick find and sort: ours against the alternatives\n{/*0.8 $machine}"
sel(task, peer) = sprintf("< awk -F'\t' '\$2==\"%s\" && \$3==\"%s\"' '$tsv'", task, peer)

do for [t in "text2 text5 number text2sorted sort"] {
  if (t eq "text2") { set title "name contains '$short' (case-insensitive)" }
  if (t eq "text5") { set title "name contains '$long' (case-insensitive)" }
  if (t eq "number") { set title "SchoolRoll >= 100" }
  if (t eq "text2sorted") { set title "name contains '$short', grid sorted by name" }
  if (t eq "sort") { set title "sort by SchoolName (all rows)" }
  plot sel(t, "engine") using 1:4 with linespoints lw 2 pt 7 lc rgb "#d62728" title "engine, a new query a keystroke", \
       sel(t, "sqlite") using 1:4 with linespoints lw 2 pt 5 lc rgb "#9467bd" title "SQLite in memory", \
       sel(t, "qsfpm") using 1:4 with linespoints lw 2 pt 9 lc rgb "#ff7f0e" title "QSortFilterProxyModel", \
       sel(t, "window") using 1:4 with linespoints lw 2 pt 13 lc rgb "#2ca02c" dt 2 title "ours, keystroke to painted grid", \
       sel(t, "ours") using 1:4 with linespoints lw 2 pt 11 lc rgb "#1f77b4" title "ours, dataset alone"
}
unset multiplot
GNUPLOT
echo "wrote $png"
