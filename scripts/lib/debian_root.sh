# SPDX-FileCopyrightText: 2026 Pellmoor
#
# SPDX-License-Identifier: GPL-3.0-or-later

# A Debian release in a folder of its own (a root made by debootstrap), for
# building and testing the project on a release other than the machine's.
# Sourced by scripts/in-debian-root, never run. Needs root.
#
# make_debian_root SUITE DIR     debootstraps a minimal SUITE into DIR
# enter_debian_root DIR          mounts what the tests need inside DIR (the
#                                caller traps EXIT to leave it again)
# run_in_debian_root DIR FOLDER COMMAND...
#                                runs COMMAND in FOLDER inside DIR, with a
#                                plain environment (CI passed on)
# leave_debian_root DIR          ends what still runs inside DIR, unmounts

# Testing's Release file carries a Valid-Until that a mirror may let pass
# between two updates of testing; a stable release's carries none.
debian_suite_is_rolling() {
    case "$1" in
        testing | forky | unstable | sid) return 0 ;;
        *) return 1 ;;
    esac
}

make_debian_root() {
    local suite=$1 root=$2 script=()
    # debootstrap knows a release by a script of its name; one that came
    # after this debootstrap is made the way sid is.
    [ -e "/usr/share/debootstrap/scripts/$suite" ] || script=(http://deb.debian.org/debian /usr/share/debootstrap/scripts/sid)
    # git: the licence check and scripts/package tell the project's files by it.
    debootstrap --variant=minbase --include=git "$suite" "$root" "${script[@]}" >"$root.debootstrap.log" 2>&1 || {
        tail -n 20 "$root.debootstrap.log" >&2
        echo "debian_root: debootstrap of $suite into $root failed (the whole log: $root.debootstrap.log)" >&2
        return 1
    }
    rm -f "$root.debootstrap.log"
    if debian_suite_is_rolling "$suite"; then
        echo 'Acquire::Check-Valid-Until "false";' >"$root/etc/apt/apt.conf.d/90orlavo-rolling-release"
    fi
    # A root that lives for one run: dpkg need not sync every file it unpacks.
    echo force-unsafe-io >"$root/etc/dpkg/dpkg.cfg.d/90orlavo-unsafe-io"
}

# The root onto itself first, so that it is a mount point and unshare
# --mount works inside; /tmp is the machine's, so that the X displays the
# tests start inside and outside take different numbers.
enter_debian_root() {
    local root=$1
    mount --bind "$root" "$root"
    mount -t proc proc "$root/proc"
    mount -t sysfs sysfs "$root/sys"
    mount --bind /dev "$root/dev"
    mount --bind /dev/pts "$root/dev/pts"
    mount --bind /dev/shm "$root/dev/shm"
    mount --bind /tmp "$root/tmp"
}

run_in_debian_root() {
    local root=$1 folder=$2
    shift 2
    local environment=(HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
                       LANG=C.UTF-8 TERM="${TERM:-dumb}")
    [ -z "${CI:-}" ] || environment+=(CI="$CI")
    chroot "$root" /usr/bin/env -i "${environment[@]}" /bin/sh -c 'cd "$0" && exec "$@"' "$folder" "$@"
}

# Anything a test left running inside (a D-Bus daemon, a speech server)
# holds the mounts: it is ended first, by the process ids whose root is DIR.
leave_debian_root() {
    local root=$1 pid pids round
    [ -n "$root" ] || return 0
    root=$(realpath "$root")
    for round in TERM TERM KILL; do
        pids=()
        for pid in /proc/[0-9]*; do
            [ "$(readlink "$pid/root" 2>/dev/null)" = "$root" ] && pids+=("${pid#/proc/}")
        done
        [ ${#pids[@]} -eq 0 ] && break
        kill -s "$round" "${pids[@]}" 2>/dev/null || true
        sleep 1
    done
    if mountpoint -q "$root"; then
        umount -R "$root" 2>/dev/null || umount -R -l "$root" ||
            echo "debian_root: could not unmount everything under $root" >&2
    fi
}
