#!/usr/bin/env bash
# Installs a build into a scratch prefix and checks that it lands like a desktop program:
# the binary, a valid .desktop entry and the icon in the hicolor theme, and the command-line
# tool beside the binary, with the programs it hands on to, working from where it was installed.
set -eu
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
fail() { echo "install-check: $*" >&2; exit 1; }
[ -x "$prefix/bin/velvane" ] || fail "no bin/velvane"
[ -x "$prefix/bin/velvane-chord" ] || fail "no bin/velvane-chord"
answer=$("$prefix/bin/velvane-chord" x32010) || fail "velvane-chord x32010 failed"
[ "$answer" = "$(printf 'CMaj\tC')" ] || fail "velvane-chord x32010 gave '$answer'"
# The programs the command hands other command lines to, found from where they were installed:
# the Qt Core tier for a number the plain front leaves to QCommandLineParser, the whole tool to draw.
for tier in velvane-chord-core velvane-chord-draw; do
    [ -x "$prefix/libexec/velvane/$tier" ] || fail "no libexec/velvane/$tier"
done
answer=$("$prefix/bin/velvane-chord" --top +1 x32010) || fail "velvane-chord --top +1 x32010 failed"
[ "$answer" = "$(printf 'CMaj\tC')" ] || fail "velvane-chord --top +1 x32010 gave '$answer'"
picture=$(mktemp --suffix=.png)
trap 'rm -rf "$prefix" "$picture"' EXIT
"$prefix/bin/velvane-chord" --render "$picture" x32010 || fail "velvane-chord --render failed"
[ "$(identify -format '%wx%h' "$picture")" = 88x85 ] || fail "velvane-chord --render drew no 88x85 picture"
desktop="$prefix/share/applications/velvane.desktop"
[ -f "$desktop" ] || fail "no velvane.desktop"
desktop-file-validate "$desktop" || fail "velvane.desktop does not validate"
grep -qx 'Exec=velvane' "$desktop" || fail "Exec is not velvane"
grep -qx 'Icon=velvane' "$desktop" || fail "Icon is not velvane"
for size in 16 32; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/velvane.png"
    [ -f "$icon" ] || fail "no ${size}x${size} icon"
    [ "$(identify -format '%wx%h' "$icon")" = "${size}x${size}" ] || fail "${size}px icon has the wrong size"
done
echo "installed: $(cd "$prefix" && find . -type f | sort | tr '\n' ' ')"
