#!/usr/bin/env bash
# check_install.sh BUILD SOURCE BINDIR DATA_RELATIVE: installs BUILD into a folder of its own and checks it.
set -uo pipefail
build=$1 source=$2 bindir=$3 relative=$4
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install"
program=$prefix/$bindir/pantrino
[[ -x $program ]] || fail "no program at $bindir/pantrino"
for tune in "$source"/assets/music/*.mid; do
    cmp -s "$tune" "$(dirname "$program")/$relative/$(basename "$tune")" ||
        fail "$(basename "$tune") is not where the program looks, $bindir/$relative"
done
for ts in "$source"/translations/*.ts; do
    qm=$(basename "$ts" .ts).qm
    [[ -s "$(dirname "$program")/$relative/translations/$qm" ]] ||
        fail "$qm is not where the program looks, $bindir/$relative/translations"
done
desktop-file-validate "$prefix"/share/applications/io.github.pantrino.Pantrino.desktop || fail "desktop entry"
appstreamcli validate --no-net --explain "$prefix"/share/metainfo/io.github.pantrino.Pantrino.metainfo.xml >/dev/null ||
    fail "AppStream metadata: appstreamcli validate --no-net data/io.github.pantrino.Pantrino.metainfo.xml"
warnings=$(zcat "$prefix"/share/man/man6/pantrino.6.gz | LC_ALL=C.UTF-8 groff -k -man -Tutf8 -ww -z 2>&1)
[[ -z $warnings ]] || fail "manual page: $warnings"
for icon in "$prefix"/share/icons/hicolor/*/apps/io.github.pantrino.Pantrino.png; do
    size=$(basename "$(dirname "$(dirname "$icon")")")
    file "$icon" | grep -q ", ${size/x/ x }," || fail "the icon in $size is $(file -b "$icon")"
done
# And removed again, as `make uninstall` removes it: nothing of the game is left.
"$source"/tools/uninstall "$build"/install_manifest.txt || fail "tools/uninstall"
left=$(find "$prefix" -type f; find "$prefix" -depth -type d -name pantrino)
[[ -z $left ]] || fail "tools/uninstall left: $left"
((failures == 0))
