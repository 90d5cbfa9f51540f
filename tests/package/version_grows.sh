#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Pellmoor
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The package's version, as scripts/package works it out, grows with the
# sources, so that apt upgrades to each new build: a later commit, even one
# second later, a change not yet committed and the next edit after it all
# sort above the build before, and every build above the bare program
# version the earlier packages had. The same sources keep their version.
# Usage: version_grows.sh SOURCE_DIR
set -euo pipefail
source "$1/scripts/lib/package_version.sh"
repository=$(mktemp -d)
trap 'rm -rf "$repository"' EXIT
cd "$repository"
# The version is in UTC wherever the build runs.
export TZ=Pacific/Kiritimati

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
version_now() {
    read_package_version 9999.9999.9999
    echo "$package_version"
}
# $1 sorts above $2.
expect_above() {
    dpkg --compare-versions "$1" gt "$2" || fail "$1 does not sort above $2 ($3)"
}
commit_at() {
    echo "$1" >>source.txt
    git add source.txt
    GIT_AUTHOR_DATE=$1 GIT_COMMITTER_DATE=$1 git commit -q -m "At $1"
}

[ "$(version_now)" = 9999.9999.9999 ] || fail "outside git the version is $(version_now), not the program's"
git init -q
git config user.name Tester
git config user.email tester@example.invalid
commit_at 2026-12-22T07:30:00Z
first=$(version_now)
[[ "$first" =~ ^9999\.9999\.9999\+git20261222073000\.[0-9a-f]{7}$ ]] || fail "unexpected form $first"
expect_above "$first" 9999.9999.9999 "the packages built before"
# lintian warns of file names over 80 characters, counting the longest
# architecture name there is.
name=orlavo-counter_${first}_kfreebsd-amd64.buildinfo
[ ${#name} -le 80 ] || fail "$name is ${#name} characters long"

commit_at 2026-12-22T07:30:01Z
second=$(version_now)
expect_above "$second" "$first" "a commit a second later"
[ "$(version_now)" = "$second" ] || fail "the same commit gave $second, then $(version_now)"

echo edited >>source.txt
touch -d 2026-12-22T08:00:00Z source.txt
read_package_version 9999.9999.9999
edited=$package_version
[ -n "$package_uncommitted" ] || fail "a change not yet committed went unnoticed"
expect_above "$edited" "$second" "a change not yet committed"
[ "$(version_now)" = "$edited" ] || fail "the same changed files gave $edited, then $(version_now)"
echo new >new.txt
touch -d 2026-12-22T08:00:05Z new.txt
expect_above "$(version_now)" "$edited" "a new file, after the edit"

git add -A
commit_at 2026-12-22T08:10:00Z
expect_above "$(version_now)" "$edited" "the commit of the changes"
echo "PASS: each build's version sorts above the one before"
