#!/usr/bin/env bash
# Runs one command against a private Xvfb. -displayfd lets the server pick a free display
# itself, so tests running in parallel never race for the same number.
set -u
fifo=$(mktemp -u /tmp/velvane-xvfb.XXXXXX)
mkfifo "$fifo"
Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$fifo" >/dev/null 2>&1 &
xpid=$!
read -r -t 20 display <"$fifo"
rm -f "$fifo"
[ -n "${display:-}" ] || { echo "with-xvfb: Xvfb did not start" >&2; kill "$xpid" 2>/dev/null; exit 1; }
export DISPLAY=:$display
"$@"
rc=$?
kill "$xpid" 2>/dev/null
wait "$xpid" 2>/dev/null
exit $rc
