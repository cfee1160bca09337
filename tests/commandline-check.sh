#!/usr/bin/env bash
# Velvane takes no command line: Qt's own options still work and anything else is ignored.
# Each run must come up and keep running (it is then stopped) rather than exit or crash.
set -u
program=$1
status=0
check() {
    "$program" "$@" >/dev/null 2>&1 &
    local pid=$!
    sleep 2
    if kill -0 "$pid" 2>/dev/null; then
        kill "$pid"; wait "$pid" 2>/dev/null
        echo "ok: velvane $*"
    else
        wait "$pid"; echo "FAILED: velvane $* ended with status $?" >&2
        status=1
    fi
}
export QT_QPA_PLATFORM=offscreen
check
check --help
check -platform offscreen --unknown-option
check /no/such/file.bmp "$(printf 'x%.0s' $(seq 5000))"
check -- -platform
exit $status
