#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Pellmoor
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The package's autopkgtest (debian/tests/installed-program) fails when any
# one of its scenarios fails, whichever it is, and still runs the rest. Its
# scenarios are stand-ins here that note each call and fail the one asked for.
# Usage: autopkgtest_fails_on_any_scenario.sh SOURCE_FOLDER
set -euo pipefail
source=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

mkdir -p "$work/tree/debian/tests" "$work/tree/tests/end_to_end"
cp "$source/debian/tests/installed-program" "$work/tree/debian/tests/"
for script in scenarios.sh accessibility.sh; do
    [ -e "$source/tests/end_to_end/$script" ] || fail "no tests/end_to_end/$script to stand in for"
    cat >"$work/tree/tests/end_to_end/$script" <<'STAND_IN'
echo "$(basename "$0") $*" >>"$CALLS"
[ "$(wc -l <"$CALLS")" -ne "$FAILING_CALL" ]
STAND_IN
done

# Runs the autopkgtest with call $1 failing (0: none); prints its exit status.
run_failing() {
    : >"$work/calls"
    local status=0
    (cd "$work/tree" && CALLS=$work/calls FAILING_CALL=$1 AUTOPKGTEST_TMP=$work \
        debian/tests/installed-program >"$work/out" 2>&1) || status=$?
    echo "$status"
}

status=$(run_failing 0)
[ "$status" -eq 0 ] || fail "the autopkgtest failed with every scenario passing: $(cat "$work/out")"
mapfile -t scenarios <"$work/calls"
[ ${#scenarios[@]} -ge 2 ] || fail "the autopkgtest ran ${#scenarios[@]} scenarios"

for call in $(seq ${#scenarios[@]}); do
    name=${scenarios[call - 1]}
    status=$(run_failing "$call")
    [ "$status" -ne 0 ] || fail "the autopkgtest passed with '$name' failing"
    [ "$(wc -l <"$work/calls")" -eq ${#scenarios[@]} ] \
        || fail "with '$name' failing, only $(wc -l <"$work/calls") of ${#scenarios[@]} scenarios ran"
    # One line that names the one scenario that failed.
    grep -q -E 'failed: [^ ]+$' "$work/out" || fail "with '$name' failing, the autopkgtest said: $(cat "$work/out")"
done
echo "PASS: the autopkgtest fails on each of its ${#scenarios[@]} scenarios failing"
