#!/usr/bin/env bash
# Start-up cost of velvane-chord beside the floor, /bin/true: the two are run in turn, ROUNDS
# times, each round timing a batch of BATCH runs of each (CPU time, user + system, of the runs and
# of the shell that starts them, the same for both); prints the median per run of each and their
# ratio (meant to stay at 3 or below). velvane-chord x32010 is answered by the plain C++ front,
# which loads no Qt: the ratio measures the C++ library's start, the theory's naming tables and
# one answer. Then the cost per line of naming LINES fingerings streamed through standard input:
# the median of ROUNDS runs, less the median of as many runs on no lines, taken in turn (meant to
# stay at 200 ns or below).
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
# stream_cpu FILE: CPU seconds of one run naming the lines of FILE.
stream_cpu() {
    local TIMEFORMAT='%3U %3S' times
    times=$( { time "$tool" - <"$1" >/dev/null; } 2>&1 )
    awk -v t="$times" 'BEGIN { split(t, p, " "); printf "%.6f\n", p[1] + p[2] }'
}
# The same run on no lines, taken in turn with it, stands for the start and the end.
empty=$(mktemp)
trap 'rm -f "$input" "$empty"' EXIT
full=() none=()
for ((r = 0; r < rounds; r++)); do
    none+=("$(stream_cpu "$empty")")
    full+=("$(stream_cpu "$input")")
done
full_s=$(printf '%s\n' "${full[@]}" | median)
none_s=$(printf '%s\n' "${none[@]}" | median)
awk -v f="$full_s" -v e="$none_s" -v n="$lines" 'BEGIN {
    printf "velvane-chord - (%d lines): %.0f ns CPU per line beyond a run on no lines (target 200)\n",
        n, (f - e) * 1e9 / n }'
