#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks that a desktop finds
# everything it needs there, in forms its tools accept.
# Usage: check_install.sh BUILD_DIR
set -euo pipefail
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$1" --prefix "$prefix" >/dev/null

id=example.pellmoor.OrlavoCounter
for file in bin/orlavo-counter share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
            share/icons/hicolor/16x16/apps/$id.xpm share/icons/hicolor/32x32/apps/$id.xpm; do
    [ -e "$prefix/$file" ] || { echo "FAIL: $file is not installed" >&2; exit 1; }
done
[ -x "$prefix/bin/orlavo-counter" ] || { echo "FAIL: the program is not executable" >&2; exit 1; }
desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"
grep -q '^Exec=orlavo-counter$' "$prefix/share/applications/$id.desktop"
echo "PASS: install layout"
