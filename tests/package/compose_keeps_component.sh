#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Pellmoor
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs appstreamcli compose, as a software centre's catalogue builder would,
# over an installed tree and checks that it keeps the component.
# Usage: compose_keeps_component.sh ROOT APP_ID   (ROOT holds usr/...)
set -euo pipefail
root=$1
id=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
appstreamcli compose --no-net --no-color --print-report=full --origin=orlavo-counter \
    --result-root="$out" "$root" >"$out/report" 2>&1 \
    || { cat "$out/report" >&2; echo "FAIL: appstreamcli compose failed" >&2; exit 1; }
catalogue=$(zcat "$out"/usr/share/swcatalog/xml/orlavo-counter.xml.gz)
grep -q "<id>$id</id>" <<<"$catalogue" || { cat "$out/report" >&2; echo "FAIL: compose dropped $id" >&2; exit 1; }
grep -q '<icon type="cached" width="64" height="64">' <<<"$catalogue" \
    || { echo "FAIL: the catalogue has no 64 px icon for $id" >&2; exit 1; }
echo "PASS: appstreamcli compose keeps $id"
