#!/usr/bin/env bash
# Prints the tables of docs/BENCHMARKS.md from bench_peers' --tsv output:
# milliseconds at every size, then the ratios and targets at the largest.
#   bench/peers/peers_tables.sh peers.tsv
set -euo pipefail

if [ $# -ne 1 ] || [ ! -r "$1" ]; then
  echo "usage: $0 RESULTS.tsv" >&2
  exit 2
fi

awk -F'\t' '
function commas(n,   s, out) {
  s = sprintf("%d", n + 0.5); out = ""
  while (length(s) > 3) { out = "," substr(s, length(s) - 2) out; s = substr(s, 1, length(s) - 3) }
  return s out
}
function ms(x) { return x == "" ? "–" : x < 10 ? sprintf("%.2f", x) : x < 100 ? sprintf("%.1f", x) : commas(x) }
function times(x) { return x < 20 ? sprintf("%.1f ×", x) : commas(x) " ×" }
function title(t) {
  if (t == "text2") return "name has \"" short "\""
  if (t == "text5") return "name has \"" long "\""
  if (t == "number") return "SchoolRoll >= 100"
  if (t == "text2sorted") return "\"" short "\", sorted by name"
  return "sort SchoolName"
}
/^# terms: / { split(substr($0, 10), words, " "); short = words[1]; long = words[2]; next }
/^#/ { next }
{
  if (!($1 in seen)) { seen[$1] = 1; sizes[++nsizes] = $1 }
  if ($2 == "paint") { paint[$1] = $4; next }
  t[$1, $2, $3] = $4; found[$1, $2] = $5
}
END {
  ntasks = split("text2 text5 number text2sorted sort", tasks, " ")
  print "| rows | question | rows found | ours | ours, grid painted | engine | SQLite | QSortFilterProxyModel |"
  print "|---:|---|---:|---:|---:|---:|---:|---:|"
  for (i = 1; i <= nsizes; ++i)
    for (k = 1; k <= ntasks; ++k) {
      n = sizes[i]; q = tasks[k]
      printf "| %s | %s | %s | %s | %s | %s | %s | %s |\n", commas(n), title(q), commas(found[n, q]),
        ms(t[n, q, "ours"]), ms(t[n, q, "window"]), ms(t[n, q, "engine"]), ms(t[n, q, "sqlite"]), ms(t[n, q, "qsfpm"])
    }
  n = sizes[nsizes]
  split("engine sqlite qsfpm", peers, " "); goal["engine"] = 10; goal["sqlite"] = 10; goal["qsfpm"] = 4
  print ""
  printf "Peer / ours at %s rows: against the dataset alone / against the painted grid (peer + %.1f ms repaint).\n", commas(n), paint[n]
  print ""
  print "| question | engine (10 ×) | SQLite (10 ×) | QSortFilterProxyModel (4 ×) |"
  print "|---|---:|---:|---:|"
  for (k = 1; k <= ntasks; ++k) {
    q = tasks[k]; line = "| " title(q)
    for (p = 1; p <= 3; ++p) {
      peer = peers[p]
      if (t[n, q, peer] == "" || t[n, q, "ours"] == "") { line = line " | –"; continue }
      d = t[n, q, peer] / t[n, q, "ours"]
      cell = times(d)
      if (q != "sort") cell = cell (d >= goal[peer] ? " met" : " **missed**")
      if (t[n, q, "window"] != "") {
        w = (t[n, q, peer] + paint[n]) / t[n, q, "window"]
        cell = cell " / " times(w)
        if (q != "sort") cell = cell (w >= goal[peer] ? " met" : " **missed**")
      }
      line = line " | " cell
    }
    print line " |"
  }
}' "$1"
