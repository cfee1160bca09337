#!/usr/bin/env bash
# Peak memory of long SVG sheets, beside the bound they are meant to keep (64 MiB whatever the
# sheet's length): velvane-chord --sheet on a ChordPro file of N defines in 12 columns, for a short
# sheet and for one near the tallest it writes as SVG (MaxSheetDrawingSide), the same long sheet as
# PDF for comparison; then the SVG writer alone (svgstream, built beside the benchmarks) streaming
# HUGE diagrams, past that height. Peak resident memory from /usr/bin/time -v.
#
#   bench/sheetmemory.sh PATH/TO/velvane-chord PATH/TO/svgstream [SHORT] [LONG] [HUGE]
set -euo pipefail

usage="usage: bench/sheetmemory.sh PATH/TO/velvane-chord PATH/TO/svgstream [SHORT] [LONG] [HUGE]"
tool=${1:?$usage}
stream=${2:?$usage}
short=${3:-300}
long=${4:-3600}
huge=${5:-10000}
bound_mib=64

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# sheet N: a ChordPro file of N diagrams, the chords of a chord book in turn.
sheet() {
    awk -v n="$1" 'BEGIN {
        split("C|x 3 2 0 1 0;G|3 2 0 0 0 3;Am7|x 0 2 0 1 0;F|1 3 3 2 1 1;Dsus4|x x 0 2 3 3;Em|0 2 2 0 0 0", c, ";");
        print "{title: A long sheet}";
        for (i = 0; i < n; i++) {
            split(c[i % 6 + 1], p, "|");
            printf "{define: %s%d base-fret 1 frets %s}\n", p[1], i, p[2]
        } }' >"$work/sheet$1.cho"
}

# report OUT: the peak resident memory of the run timed last in MiB, and OUT's size in MB.
report() {
    awk -v f="$(stat -c %s "$1")" '/Maximum resident set size/ {
        printf "%.1f MiB peak, %.1f MB file", $NF / 1024, f / 1e6 }' "$work/time"
}

# peak N FORMAT: velvane-chord --sheet on N diagrams.
peak() {
    local out="$work/out.$2"
    /usr/bin/time -v -o "$work/time" "$tool" --sheet "$work/sheet$1.cho" -o "$out" --columns 12
    report "$out"
}

sheet "$short"
sheet "$long"
small=$(peak "$short" svg)
large=$(peak "$long" svg)
pdf=$(peak "$long" pdf)
echo "--sheet SVG, $short diagrams: $small"
echo "--sheet SVG, $long diagrams: $large (bound $bound_mib MiB)"
echo "--sheet PDF, $long diagrams: $pdf"
/usr/bin/time -v -o "$work/time" "$stream" "$huge" "$work/huge.svg"
echo "SVG writer, $huge diagrams: $(report "$work/huge.svg") (bound $bound_mib MiB)"
