#!/usr/bin/env bash
# package-install-check.sh OUT: installs the package that package-check.sh left in OUT into a
# fresh, minimal Debian system with `apt-get install ./velvane_*.deb`, as a user would, and runs
# velvane-chord from it: its version, a name, and a picture (which needs the Qt platform plugins
# and the font the package depends on). The system is made with mmdebstrap from Debian's mirror
# (the release this machine runs, the apt variant: essential packages and apt), so apt resolves
# the package's dependencies against the archive and fetches them, as on a user's machine. That
# takes a few minutes (download and unpack of Qt and its libraries), so the bare system is kept
# in OUT/../package-base.tar and reused by later runs in the same build folder.
# Needs root (chroot, mounts): as another user the test is skipped and says so.
set -euo pipefail
out=$1
skip() { echo "package-install-check: SKIPPED: $*"; exit 77; }
fail() { echo "package-install-check: $*" >&2; exit 1; }

[ "$(id -u)" -eq 0 ] || skip "installing into a fresh Debian system needs root (chroot, mounts)"
command -v mmdebstrap >/dev/null || fail "mmdebstrap is not installed (./velvane.sh test installs it)"
debs=("$out"/velvane_*.deb)
[ -f "${debs[0]}" ] || fail "no package in $out: the package test makes it"
deb=${debs[0]}

. /etc/os-release
suite=${VERSION_CODENAME:?this system does not name its Debian release}
base=$out/../package-base-$suite.tar
root=$(mktemp -d /tmp/velvane-chroot.XXXXXX)
cleanup() {
    for m in dev/pts dev proc sys; do
        mountpoint -q "$root/$m" 2>/dev/null && umount -l "$root/$m"
    done
    rm -rf --one-file-system "$root"
}
trap cleanup EXIT

start=$SECONDS
if [ ! -f "$base" ]; then
    # The package lists stay, so apt in the chroot can resolve without an update.
    mmdebstrap --quiet --format=tar --variant=apt --skip=cleanup/apt/lists \
        --dpkgopt=force-unsafe-io "$suite" "$base.tmp" http://deb.debian.org/debian >"$out/mmdebstrap.log" 2>&1 \
        || { tail -20 "$out/mmdebstrap.log" >&2; fail "mmdebstrap could not make a $suite system"; }
    mv "$base.tmp" "$base"
    echo "made a fresh $suite system in $((SECONDS - start)) s"
fi
tar -C "$root" -xf "$base"
cp /etc/resolv.conf "$root/etc/resolv.conf"
for m in proc sys dev dev/pts; do mount --bind "/$m" "$root/$m"; done
[ ! -e "$root/usr/bin/velvane-chord" ] || fail "the fresh system already has velvane-chord"
cp "$deb" "$root/tmp/"

step=$SECONDS
chroot "$root" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
    -o Dpkg::Options::=--force-unsafe-io "./tmp/$(basename "$deb")" >"$out/apt.log" 2>&1 \
    || { tail -30 "$out/apt.log" >&2; fail "apt-get install ./$(basename "$deb") failed"; }
echo "apt-get install of the package and $(grep -c '^Setting up' "$out/apt.log") packages in $((SECONDS - step)) s"

run() { chroot "$root" env -i PATH=/usr/bin:/bin HOME=/root "$@"; }
version=$(run velvane-chord --version) || fail "velvane-chord --version failed in the fresh system"
echo "velvane-chord --version: $version"
grep -q "$(dpkg-deb -f "$deb" Version)" <<<"$version" || fail "--version says '$version'"
[ "$(run velvane-chord x32010)" = "$(printf 'CMaj\tC')" ] || fail "velvane-chord x32010 misnames"
run velvane-chord --render /tmp/c.png x32010 || fail "velvane-chord --render failed"
[ "$(identify -format '%wx%h' "$root/tmp/c.png")" = "88x85" ] || fail "the rendered picture is not 88 x 85"
run dpkg -s velvane >/dev/null || fail "dpkg does not list velvane as installed"
echo "package-install-check: installed and ran in $((SECONDS - start)) s"
