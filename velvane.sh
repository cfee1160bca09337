#!/usr/bin/env bash
# Velvane's one entry point: installs what is missing (Debian packages), builds and then
# runs the program, the test suite or the benchmarks.
#
#   ./velvane.sh run     build (release) and start Velvane
#   ./velvane.sh test    build twice (plain, and with ASan + UBSan) and run every test in each,
#                        then build the fuzz targets and run each for 30 seconds, one per core at a time
#   ./velvane.sh fuzz [SECONDS]   build the fuzz targets (clang) and run each for SECONDS (60)
#   ./velvane.sh bench   build the benchmarks in release mode and run them
#   ./velvane.sh install PREFIX   build (release) and install under PREFIX
#   ./velvane.sh package build (release) the Debian package build/release/velvane_*.deb and lint it
#   ./velvane.sh pictures   redraw the README's pictures (docs/pictures) from the program itself
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
cd "$here"

build_pkgs=(cmake make g++ qt6-base-dev qt6-svg-dev qt6-multimedia-dev fonts-liberation2)
test_pkgs=(xvfb xauth xclip imagemagick librsvg2-bin poppler-utils xdg-utils desktop-file-utils
    pulseaudio pulseaudio-utils sox openbox dpkg-dev file lintian appstream man-db mmdebstrap)
bench_pkgs=(libbenchmark-dev pulseaudio pulseaudio-utils time)
fuzz_pkgs=(clang libclang-rt-14-dev)
package_pkgs=(dpkg-dev file lintian appstream)
pictures_pkgs=(xvfb xauth xdotool imagemagick poppler-utils)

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

test_flags=(-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG")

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

# run_fuzz SECONDS: builds the libFuzzer targets in build/fuzz and runs each for SECONDS, from the
# seeds in fuzz/corpus/TARGET and what earlier runs kept in build/fuzz/corpus/TARGET, as many at
# once as there are cores. A crash, a sanitizer report, a property that fails or an input that
# takes longer than 30 seconds stops the target, leaves the input in build/fuzz/findings and fails
# the run.
fuzz_one() {
    local target=$1 seconds=$2 name
    name=$(basename "$target")
    name=${name#fuzz_}
    mkdir -p "build/fuzz/corpus/$name"
    LSAN_OPTIONS="suppressions=$here/tests/lsan.supp:print_suppressions=0" \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "$target" -max_total_time="$seconds" -timeout=30 -print_final_stats=1 \
        -dict=fuzz/chordpro.dict -artifact_prefix="build/fuzz/findings/$name-" \
        "build/fuzz/corpus/$name" "fuzz/corpus/$name" 2>"build/fuzz/$name.log"
}

run_fuzz() {
    local seconds=$1 target name status=0 pids=() names=() i finding
    configure build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELVANE_FUZZ=ON \
        -DCMAKE_CXX_COMPILER=clang++ "${test_flags[@]}"
    cmake --build build/fuzz -j "$jobs"
    mkdir -p build/fuzz/findings
    for target in build/fuzz/fuzz/fuzz_* ""; do
        if [ -n "$target" ]; then
            [ -f "$target" ] && [ -x "$target" ] || continue
            name=$(basename "$target")
            echo "== fuzz ${name#fuzz_} for ${seconds}s"
            fuzz_one "$target" "$seconds" &
            pids+=("$!")
            names+=("${name#fuzz_}")
            [ ${#pids[@]} -lt "$jobs" ] && continue
        fi
        for i in "${!pids[@]}"; do
            wait "${pids[$i]}" || status=1
            echo "== fuzz ${names[$i]}:"
            grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)|ERROR|PROPERTY|^  (first|second):|runtime error|^SUMMARY' \
                "build/fuzz/${names[$i]}.log" | cut -c1-2000 || true
        done
        pids=()
        names=()
    done
    if [ "$status" -ne 0 ]; then
        # The inputs found, byte by byte, so that a run elsewhere can be reproduced from its log.
        for finding in build/fuzz/findings/*; do
            [ -f "$finding" ] || continue
            echo "== $finding"
            od -An -c "$finding" | head -n 64
        done
        echo "velvane: a fuzz target found a fault; see build/fuzz/*.log and build/fuzz/findings" >&2
        return 1
    fi
}

case "${1:-}" in
run)
    need "${build_pkgs[@]}"
    configure build/release -DCMAKE_BUILD_TYPE=Release
    cmake --build build/release -j "$jobs"
    exec build/release/src/velvane
    ;;
test)
    need "${build_pkgs[@]}" "${test_pkgs[@]}" "${fuzz_pkgs[@]}"
    private_runtime_dir
    # The suites keep line tables only (-g1): enough for every backtrace and sanitizer report,
    # and a fifth less compiling than full debug information.
    echo "== plain build"
    run_suite build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo "${test_flags[@]}"
    echo "== AddressSanitizer + UndefinedBehaviorSanitizer build"
    run_suite build/asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELVANE_SANITIZE=ON "${test_flags[@]}"
    echo "== fuzz targets (clang, libFuzzer + ASan + UBSan)"
    run_fuzz 30
    ;;
fuzz)
    seconds=${2:-60}
    case "$seconds" in
    '' | *[!0-9]*) echo "usage: ./velvane.sh fuzz [SECONDS]" >&2; exit 2 ;;
    esac
    need "${build_pkgs[@]}" "${fuzz_pkgs[@]}"
    private_runtime_dir
    run_fuzz "$seconds"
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
    echo "== velvane-chord start-up and streaming"
    bench/toolstart.sh build/bench/src/tools/velvane-chord
    echo "== SVG sheets' peak memory"
    QT_QPA_PLATFORM=offscreen bench/sheetmemory.sh build/bench/src/tools/velvane-chord \
        build/bench/bench/svgstream
    ;;
install)
    prefix=${2:?usage: ./velvane.sh install PREFIX}
    need "${build_pkgs[@]}"
    configure build/release -DCMAKE_BUILD_TYPE=Release
    cmake --build build/release -j "$jobs"
    cmake --install build/release --prefix "$prefix"
    ;;
package)
    need "${build_pkgs[@]}" "${package_pkgs[@]}"
    configure build/release -DCMAKE_BUILD_TYPE=Release
    cmake --build build/release -j "$jobs"
    (cd build/release && cpack)
    lintian --allow-root --fail-on error build/release/velvane_*.deb
    ls build/release/velvane_*.deb
    ;;
pictures)
    need "${build_pkgs[@]}" "${pictures_pkgs[@]}"
    configure build/release -DCMAKE_BUILD_TYPE=Release
    cmake --build build/release -j "$jobs"
    docs/make-pictures.sh build/release
    ;;
*)
    sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//'
    exit 2
    ;;
esac
