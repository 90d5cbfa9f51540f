# SPDX-FileCopyrightText: 2026 Pellmoor
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by scripts/package, never run: the Debian version of a package
# built from a checkout.
#
# The program's own version never changes, so a package named by it alone
# would never upgrade: apt keeps an installed package whose version equals
# the new one. Each build therefore adds the time of its sources (the
# commit's date, to the second, in UTC) and the commit's hash:
#   9999.9999.9999+git20261222073000.1a2b3c4
# which sorts above every build of an earlier commit, and above the bare
# 9999.9999.9999 of the packages built before. With changes not yet
# committed, the time is that of the newest changed file where that is
# later, so that such a build sorts above its commit's and the next edit
# above it again, while the same files still give the same version (and the
# same bytes). The hash keeps to 7 digits: one more, and lintian finds the
# file names too long for some media.

# Sets package_version for the checkout in the current folder, given the
# program's version ($1): outside git, $1 itself. Sets package_date to the
# time of the sources in seconds since 1970 (empty outside git), and
# package_commit and package_uncommitted (yes when there are changes not yet
# committed).
read_package_version() {
    package_version=$1
    package_date=
    package_commit=
    package_uncommitted=
    git rev-parse --is-inside-work-tree >/dev/null 2>&1 || return 0
    package_date=$(git log -1 --format=%ct)
    package_commit=$(git rev-parse HEAD | cut -c1-7)

    local file mtime
    while IFS= read -r -d '' file; do
        package_uncommitted=yes
        [ -e "$file" ] || continue
        mtime=$(stat -c %Y -- "$file")
        if [ "$mtime" -gt "$package_date" ]; then package_date=$mtime; fi
    done < <(git diff --name-only -z HEAD; git ls-files -z --others --exclude-standard)
    package_version+=+git$(date -u -d "@$package_date" +%Y%m%d%H%M%S).$package_commit
}
