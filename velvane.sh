#!/usr/bin/env bash
# Velvane's one entry point: installs what is missing (Debian packages), builds and then
# runs the program, the test suite or the benchmarks.
#
#   ./velvane.sh run     build (release) and start Velvane
#   ./velvane.sh test    build twice (plain, and with ASan + UBSan) and run every test in each
#   ./velvane.sh bench   build the benchmarks in release mode and run them
#   ./velvane.sh install PREFIX   build (release) and install under PREFIX
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
cd "$here"

build_pkgs=(cmake make g++ qt6-base-dev qt6-svg-dev qt6-multimedia-dev fonts-liberation2)
test_pkgs=(xvfb xauth xclip imagemagick librsvg2-bin poppler-utils xdg-utils desktop-file-utils
    pulseaudio pulseaudio-utils sox)
bench_pkgs=(libbenchmark-dev pulseaudio pulseaudio-utils)

jobs=$(nproc 2>/dev/null || echo 2)

# Installs the named Debian packages that are not installed yet, as root or through sudo.
need() {
    local missing=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "velvane: installing ${missing[*]}"
    local as_root=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || { echo "velvane: run as root or install sudo" >&2; exit 1; }
        as_root=(sudo)
    fi
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# configure DIR [cmake args...]: configures once, then only rebuilds.
configure() {
    local dir=$1; shift
    cmake -S . -B "$dir" "$@" >/dev/null
}

private_runtime_dir() {
    # Qt warns on every start without a private runtime folder.
    if [ -z "${XDG_RUNTIME_DIR:-}" ] || [ ! -d "$XDG_RUNTIME_DIR" ] || [ ! -O "$XDG_RUNTIME_DIR" ]; then
        XDG_RUNTIME_DIR=$(mktemp -d /tmp/velvane-runtime.XXXXXX)
        export XDG_RUNTIME_DIR
        trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
    fi
    chmod 700 "$XDG_RUNTIME_DIR"
}

run_suite() {
    local dir=$1; shift
    configure "$dir" "$@"
    cmake --build "$dir" -j "$jobs"
    ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 600
}

case "${1:-}" in
run)
    need "${build_pkgs[@]}"
    configure build/release -DCMAKE_BUILD_TYPE=Release
    cmake --build build/release -j "$jobs"
    exec build/release/src/velvane
    ;;
test)
    need "${build_pkgs[@]}" "${test_pkgs[@]}"
    private_runtime_dir
    echo "== plain build"
    run_suite build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo
    echo "== AddressSanitizer + UndefinedBehaviorSanitizer build"
    run_suite build/asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELVANE_SANITIZE=ON
    ;;
bench)
    need "${build_pkgs[@]}" "${bench_pkgs[@]}"
    private_runtime_dir
    configure build/bench -DCMAKE_BUILD_TYPE=Release -DVELVANE_BENCH=ON
    cmake --build build/bench -j "$jobs"
    for b in build/bench/bench/bench_*; do
        [ -f "$b" ] && [ -x "$b" ] || continue
        echo "== $(basename "$b")"
        if [ "$(basename "$b")" = bench_sound ]; then
            # Play to the first samples needs an audio output: a private null sink.
            QT_QPA_PLATFORM=offscreen tests/with-pulseaudio.sh "$b"
        else
            QT_QPA_PLATFORM=offscreen "$b"
        fi
    done
    ;;
install)
    prefix=${2:?usage: ./velvane.sh install PREFIX}
    need "${build_pkgs[@]}"
    configure build/release -DCMAKE_BUILD_TYPE=Release
    cmake --build build/release -j "$jobs"
    cmake --install build/release --prefix "$prefix"
    ;;
*)
    sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//'
    exit 2
    ;;
esac
