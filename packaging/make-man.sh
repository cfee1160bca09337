#!/usr/bin/env bash
# make-man.sh TOOL AWK VERSION DATE OUT.gz: velvane-chord's manual page from its --help text.
set -euo pipefail
tool=$1 awk_script=$2 version=$3 date=$4 out=$5
QT_QPA_PLATFORM=offscreen "$tool" --help \
    | awk -v version="$version" -v date="$date" -f "$awk_script" | gzip -9n >"$out.tmp"
mv "$out.tmp" "$out"
