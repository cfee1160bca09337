#!/usr/bin/env bash
# package-check.sh BUILD OUT: builds the Debian package from a build tree with CPack into OUT and
# checks it as Debian's tools would: the files it holds, the libraries dpkg-shlibdeps found, no
# lintian errors, AppStream metainfo and desktop entry that validate, manual pages that format
# without a warning, and a bash completion that completes. The package stays in OUT for the
# install test (package-install-check.sh).
set -euo pipefail
build=$1 out=$2
fail() { echo "package-check: $*" >&2; exit 1; }

rm -rf "$out"
mkdir -p "$out"
cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 \
    || { cat "$out/cpack.log" >&2; fail "cpack failed"; }
debs=("$out"/velvane_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single velvane_*.deb"
deb=${debs[0]}
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in usr/bin/velvane usr/bin/velvane-chord usr/libexec/velvane/velvane-chord-core \
    usr/libexec/velvane/velvane-chord-draw usr/share/applications/velvane.desktop \
    usr/share/icons/hicolor/16x16/apps/velvane.png usr/share/icons/hicolor/32x32/apps/velvane.png \
    usr/share/metainfo/com.velvane.Velvane.metainfo.xml usr/share/man/man1/velvane.1.gz \
    usr/share/man/man1/velvane-chord.1.gz usr/share/bash-completion/completions/velvane-chord \
    usr/share/doc/velvane/copyright usr/share/doc/velvane/changelog.gz; do
    grep -qx "\./$f" <<<"$contents" || fail "the package holds no /$f"
done

# dpkg-shlibdeps ran: the libraries the programs link are dependencies, with versions.
depends=$(dpkg-deb -f "$deb" Depends)
for p in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6 libqt6multimedia6 \
    qt6-qpa-plugins fonts-liberation2; do
    grep -qE "(^|, )$p( \(|,|$)" <<<"$depends" || fail "Depends lacks $p: $depends"
done
grep -qE 'libqt6core6[^,]* \(>= ' <<<"$depends" || fail "Depends has no library versions: $depends"

tree=$out/tree
dpkg-deb -x "$deb" "$tree"
appstreamcli validate --no-net "$tree/usr/share/metainfo/com.velvane.Velvane.metainfo.xml" \
    || fail "the metainfo does not validate"
desktop-file-validate "$tree/usr/share/applications/velvane.desktop" \
    || fail "the desktop entry does not validate"
for page in velvane velvane-chord; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l \
        "$tree/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man $page warns: $warnings"
    LC_ALL=C.UTF-8 man -l "$tree/usr/share/man/man1/$page.1.gz" 2>/dev/null \
        | grep -q "^NAME" || fail "man $page has no NAME section"
done
LC_ALL=C.UTF-8 man -l "$tree/usr/share/man/man1/velvane-chord.1.gz" 2>/dev/null \
    | grep -q -- '--find NAME' || fail "the velvane-chord page lacks --find"

# The completion, as bash loads it from bash-completion's folder: option names from the tool's
# own help, and the words of options that take one of a list.
complete_words() {
    bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _velvane_chord
             printf "%s\n" "${COMPREPLY[@]}" | sort | tr "\n" " "' \
        _ "$tree/usr/share/bash-completion/completions/velvane-chord" "$@"
}
chord=$tree/usr/bin/velvane-chord
[ "$(complete_words "$chord" --ren)" = "--render " ] || fail "--ren completes to '$(complete_words "$chord" --ren)'"
[ "$(complete_words "$chord" --style '')" = "classic sheet " ] || fail "--style completes wrong"
[ "$(complete_words "$chord" --instrument uk)" = "ukulele ukulele-low-g " ] \
    || fail "--instrument uk completes to '$(complete_words "$chord" --instrument uk)'"

if command -v lintian >/dev/null; then
    # As root lintian asks to be run otherwise; it reads the package only.
    lintian --allow-root --fail-on error --tag-display-limit 0 "$deb" || fail "lintian reports errors"
else
    fail "lintian is not installed (./velvane.sh test installs it)"
fi
echo "package-check: $(basename "$deb") is complete, lints clean of errors and validates"
