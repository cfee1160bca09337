#!/usr/bin/env bash
# Start-up cost of velvane-chord beside the floor, /bin/true: the two are run in turn, ROUNDS
# times, each round timing a batch of BATCH runs of each (CPU time, user + system, of the runs and
# of the shell that starts them, the same for both); prints the median per run of each and their
# ratio. Then the cost per line of naming LINES fingerings streamed through standard input,
# less the start-up of one run.
#
#   bench/toolstart.sh PATH/TO/velvane-chord [ROUNDS] [BATCH] [LINES]
set -euo pipefail

tool=${1:?usage: bench/toolstart.sh PATH/TO/velvane-chord [ROUNDS] [BATCH] [LINES]}
rounds=${2:-15}
batch=${3:-20}
lines=${4:-100000}
floor=$(command -v true)
[ "$floor" != true ] || floor=/bin/true

# cpu_of COMMAND...: CPU seconds (user + system) that BATCH runs of COMMAND take.
cpu_of() {
    local TIMEFORMAT='%3U %3S' times
    times=$( { time for ((i = 0; i < batch; i++)); do "$@" >/dev/null; done; } 2>&1 )
    awk -v t="$times" -v n="$batch" 'BEGIN { split(t, p, " "); printf "%.6f\n", (p[1] + p[2]) / n }'
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

ours=() floors=()
for ((r = 0; r < rounds; r++)); do
    floors+=("$(cpu_of "$floor")")
    ours+=("$(cpu_of "$tool" x32010)")
done
floor_ms=$(printf '%s\n' "${floors[@]}" | median)
ours_ms=$(printf '%s\n' "${ours[@]}" | median)
awk -v o="$ours_ms" -v f="$floor_ms" 'BEGIN {
    printf "velvane-chord x32010: %.2f ms CPU; true: %.2f ms CPU; ratio %.2f\n", o * 1000, f * 1000, o / f }'

# Every fingering of six strings with frets 0..5 or muted, repeated up to LINES lines.
input=$(mktemp)
trap 'rm -f "$input"' EXIT
awk -v n="$lines" 'BEGIN {
    split("x 0 1 2 3 4 5", f, " ");
    for (i = 0; i < n; i++) {
        c = i; s = "";
        for (k = 0; k < 6; k++) { s = s f[c % 7 + 1]; c = int(c / 7) }
        print s
    } }' >"$input"
TIMEFORMAT='%3U %3S'
streamed=$( { time "$tool" - <"$input" >/dev/null; } 2>&1 )
awk -v t="$streamed" -v n="$lines" -v start="$ours_ms" 'BEGIN { split(t, p, " ");
    printf "velvane-chord - (%d lines): %.0f ns CPU per line beyond the start of one run\n",
        n, (p[1] + p[2] - start) * 1e9 / n }'
