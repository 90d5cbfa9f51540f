#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Pellmoor
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the build into a scratch root and checks that a desktop finds
# everything it needs there, in forms its tools accept.
# Usage: check_install.sh BUILD_DIR APP_ID SOURCE_DIR
set -euo pipefail
build=$1
id=$2
source=$3
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null
usr=$root/usr

icons=share/icons/hicolor
for file in bin/orlavo-counter share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
            share/man/man1/orlavo-counter.1 \
            $icons/16x16/apps/$id.xpm $icons/32x32/apps/$id.xpm $icons/48x48/apps/$id.png \
            $icons/64x64/apps/$id.png $icons/128x128/apps/$id.png $icons/256x256/apps/$id.png; do
    [ -e "$usr/$file" ] || { echo "FAIL: $file is not installed" >&2; exit 1; }
done
[ -x "$usr/bin/orlavo-counter" ] || { echo "FAIL: the program is not executable" >&2; exit 1; }
desktop-file-validate "$usr/share/applications/$id.desktop"
appstreamcli validate --no-net "$usr/share/metainfo/$id.metainfo.xml"
grep -q '^Exec=orlavo-counter$' "$usr/share/applications/$id.desktop"
grep -q "^Icon=$id\$" "$usr/share/applications/$id.desktop" || { echo "FAIL: Icon= is not $id" >&2; exit 1; }

# Every shipped translation gives the menu entry and the software centre their words.
for ts in "$source"/translations/orlavo-counter_*.ts; do
    language=${ts##*/orlavo-counter_}
    language=${language%.ts}
    grep -q "^Comment\[$language\]=" "$usr/share/applications/$id.desktop" \
        && grep -q "<summary xml:lang=\"$language\">" "$usr/share/metainfo/$id.metainfo.xml" \
        || { echo "FAIL: the desktop entry or the metainfo has no $language text" >&2; exit 1; }
done

# The larger icons are the clock face pixel for pixel: the 16 px picture
# times 3, the 32 px one times 2, 4 and 8, with no blended colours.
for size_and_source in 48:16 64:32 128:32 256:32; do
    size=${size_and_source%:*}
    picture=${size_and_source#*:}
    different=$(convert "$source/resources/clock-$picture.xpm" -scale $((100 * size / picture))% png:- \
                | compare -metric AE - "$usr/$icons/${size}x$size/apps/$id.png" null: 2>&1) || true
    [ "$different" = 0 ] || { echo "FAIL: the $size px icon differs from the picture in $different pixels" >&2; exit 1; }
done

# The manual page reads in a terminal of 80 columns, as man lays it out,
# and groff finds no fault in its markup.
manual=$usr/share/man/man1/orlavo-counter.1
markup=$(groff -man -ww -z "$manual" 2>&1)
[ -z "$markup" ] || { echo "FAIL: groff: $markup" >&2; exit 1; }
widest=$(MANWIDTH=80 MAN_KEEP_FORMATTING= man -l "$manual" 2>/dev/null | wc -L)
[ "$widest" -le 80 ] || {
    echo "FAIL: the manual page is $widest columns wide at MANWIDTH=80:" >&2
    MANWIDTH=80 man -l "$manual" 2>/dev/null | awk -v w="$widest" 'length >= w' >&2
    exit 1
}

echo "PASS: install layout"
