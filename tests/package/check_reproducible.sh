#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Pellmoor
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the package a second time, from a fresh copy in another folder, and
# checks that the .deb comes out byte for byte the same as DEB: the build
# depends on neither the time nor the place it runs in.
# Usage: check_reproducible.sh DEB   (CI runs it after scripts/package)
set -euo pipefail
deb=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
again=$(mktemp -d)
trap 'rm -rf "$again"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

bash "$here/../../scripts/package" "$again" >"$again/build.log" 2>&1 \
    || fail "the second build failed: $(tail -n 20 "$again/build.log")"
second=$again/$(basename "$deb")
[ -f "$second" ] || fail "the second build made no $(basename "$deb")"
if ! cmp -s "$deb" "$second"; then
    # Which files differ, by their listing and their checksums; diffoscope
    # tells the rest.
    report=$(diff <(dpkg-deb -c "$deb") <(dpkg-deb -c "$second") || true)
    report+=$(diff <(dpkg-deb --ctrl-tarfile "$deb" | tar -xO ./md5sums) \
                   <(dpkg-deb --ctrl-tarfile "$second" | tar -xO ./md5sums) || true)
    fail "two builds of $(basename "$deb") differ:$report"
fi
echo "PASS: two builds give the same $(basename "$deb") ($(sha256sum <"$deb" | cut -c1-16))"
