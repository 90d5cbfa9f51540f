#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Pellmoor
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Checks the built .deb as a user meets it: a software centre's catalogue keeps
# its component; apt installs it over an older build; the package's own
# autopkgtest (debian/tests) runs the installed program on a virtual desktop;
# purging it leaves none of its files behind.
# Needs root and changes the machine (CI runs it after scripts/package).
# Usage: check_package.sh DEB [SCREENSHOT_FOLDER]
set -euo pipefail
deb=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
screenshots=${2:-$work/screenshots}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
[ "$(id -u)" -eq 0 ] || fail "check_package.sh installs and purges a package: run it as root"
source=$(cd "$here/../.." && pwd)
"$source/scripts/install-dependencies" package test

apt_get=(apt-get -o DPkg::Lock::Timeout=600 -y -q)
export DEBIAN_FRONTEND=noninteractive
is_installed() {
    dpkg-query -W -f='${Status}' orlavo-counter 2>/dev/null | grep -q ' installed$'
}

# The program uses Qt's private API: the package must ask for exactly the
# Qt it was built with, as Qt Core names it (see debian/rules).
qt_abi=$(dpkg-query -W -f='${Provides}\n' 'libqt6core6*' | tr ',' '\n' |
    sed -n 's/^ *\(qt6-base-\(private-\)\?abi \)/\1/p' | sort -u)
[ -n "$qt_abi" ] || fail "no installed libqt6core6 provides a qt6-base-abi or qt6-base-private-abi"
dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/^ *//' | grep -qxF "$qt_abi" \
    || fail "the package does not depend on $qt_abi: $(dpkg-deb -f "$deb" Depends)"

# The package's files, without the directories it shares with others.
dpkg-deb -x "$deb" "$work/root"
mapfile -t files < <(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./|/|')
mapfile -t folders < <(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep '/$' | sed 's|^\./|/|; s|/$||' | grep .)
id=$(basename "$(ls "$work"/root/usr/share/metainfo/*.metainfo.xml)" .metainfo.xml)
bash "$here/compose_keeps_component.sh" "$work/root" "$id"

if is_installed; then
    "${apt_get[@]}" purge orlavo-counter >/dev/null
fi
# Installed over an older build, as a user who built one before does; the
# older one here is this package as every build was versioned before.
version=$(dpkg-deb -f "$deb" Version)
dpkg --compare-versions "$version" gt 9999.9999.9999 \
    || fail "version $version is not above 9999.9999.9999: apt would keep an older build installed"
dpkg-deb -R "$deb" "$work/older"
sed -i 's/^Version: .*/Version: 9999.9999.9999/' "$work/older/DEBIAN/control"
dpkg-deb -b --root-owner-group "$work/older" "$work/older.deb" >/dev/null
"${apt_get[@]}" install "$work/older.deb" >"$work/apt.log" 2>&1 || fail "apt-get install (older): $(cat "$work/apt.log")"
"${apt_get[@]}" install "$deb" >"$work/apt.log" 2>&1 || fail "apt-get install: $(cat "$work/apt.log")"
is_installed || fail "orlavo-counter is not installed after apt-get install"
installed=$(dpkg-query -W -f='${Version}' orlavo-counter)
[ "$installed" = "$version" ] || fail "apt-get install left $installed in place of $version: $(cat "$work/apt.log")"
for file in "${files[@]}"; do
    [ -e "$file" ] || fail "$file is not installed"
done
[ "$(man -w orlavo-counter)" = /usr/share/man/man1/orlavo-counter.1.gz ] || fail "man does not find orlavo-counter(1)"

# As Debian's CI runs it, on this machine; it finds the package installed.
autopkgtest "$deb" "$source" --output-dir "$work/autopkgtest" -- null >"$work/autopkgtest.log" 2>&1 \
    || fail "autopkgtest: $(tail -n 30 "$work/autopkgtest.log")"
mkdir -p "$screenshots"
cp "$work"/autopkgtest/artifacts/screenshots/*.png "$screenshots/"

"${apt_get[@]}" purge orlavo-counter >"$work/apt.log" 2>&1 || fail "apt-get purge: $(cat "$work/apt.log")"
is_installed && fail "orlavo-counter is still installed after apt-get purge"
dpkg-query -W orlavo-counter >/dev/null 2>&1 && fail "dpkg still knows orlavo-counter after purge"
for file in "${files[@]}"; do
    [ -e "$file" ] && fail "$file is left after purge"
done
# A folder that stays must belong to another package.
for folder in "${folders[@]}"; do
    [ -d "$folder" ] && ! dpkg-query -S "$folder" >/dev/null 2>&1 && fail "folder $folder is left after purge"
done
echo "PASS: the package installs, runs and purges cleanly"
