# SPDX-FileCopyrightText: 2026 Pellmoor
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Shared by the end-to-end tests (tests/end_to_end/desktop.sh) and bench/run;
# sourced, never run. A scratch folder and background processes that end
# with the script, virtual X displays, libfaketime, waits stretched for slow
# builds.
#
# Reads  ORLAVO_E2E_TIME_SCALE  factor for every wait, a positive number such
#                               as 3 or 1.5; sanitizer builds start and end
#                               more slowly (1 when unset)
# Sets   time_scale             that factor
#        work                   the scratch folder (begin_session)
#        DISPLAY                exported by start_xvfb

time_scale=${ORLAVO_E2E_TIME_SCALE:-1}
if ! [[ "$time_scale" =~ ^([0-9]+(\.[0-9]*)?|\.[0-9]+)$ ]] || awk -v k="$time_scale" 'BEGIN { exit !(k <= 0) }'; then
    echo "ORLAVO_E2E_TIME_SCALE=\"$time_scale\" is no factor for the waits: give a positive number such as 3 or 1.5" >&2
    exit 2
fi

# Prints $1 seconds times the time scale, for sleep and for messages.
scaled_seconds() {
    awk -v s="$1" -v k="$time_scale" 'BEGIN { print s * k }'
}

# Prints how many polls $2 seconds apart fill $1 seconds times the time scale (at least one).
scaled_polls() {
    awk -v s="$1" -v every="$2" -v k="$time_scale" 'BEGIN { n = int(s * k / every + 0.5); print (n < 1 ? 1 : n) }'
}

# Makes the scratch folder; it and every process started by run_in_background
# go when the script exits.
begin_session() {
    work=$(mktemp -d)
    : >"$work/process-groups"
    trap end_session EXIT
}

# Runs on exit: a trap that cannot change the script's exit status.
end_session() {
    local group
    release_x_server_starts
    while read -r group; do
        kill -TERM -- "-$group" 2>/dev/null || true
    done <"$work/process-groups"
    # A program the script left running (a failed check) would keep the
    # wait below, and the test, to its time limit.
    [ -z "${program_pid:-}" ] || kill -KILL "$program_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    # Only the groups' leaders are waited for: one of theirs may still write
    # into the folder on its way out (a compositor saving its settings).
    for _ in 1 2 3 4 5 6 7 8 9 10; do
        rm -rf "$work" 2>/dev/null && return 0
        sleep 0.1
    done
    rm -rf "$work" || true
}

# Starts "$@" in its own process group, so that whatever it starts in turn
# (a D-Bus session, Xwayland) ends with it; also from a subshell.
run_in_background() {
    setsid "$@" &
    echo $! >>"$work/process-groups"
}

# Runs "$@" every 50 ms until it succeeds, for up to $1 seconds times the time scale.
wait_until() {
    local seconds=$1
    shift
    for _ in $(seq "$(scaled_polls "$seconds" 0.05)"); do
        "$@" && return 0
        sleep 0.05
    done
    "$@"
}

# X servers take their display numbers through lock files in /tmp, and one
# that finds another's lock file not yet written takes it for stale and
# removes it: two X servers starting at one moment may both take a number,
# and the keymap file compiled under it, and one of them fails ("Failed to
# compile keymap"). The tests start their X servers one at a time: from
# hold_x_server_starts until the server has its number
# (release_x_server_starts). Whatever holds the lock too long is not waited
# for beyond a minute.
hold_x_server_starts() {
    [ -n "${x_server_starts:-}" ] || exec {x_server_starts}>>"/tmp/orlavo-x-server-starts-$(id -u).lock"
    flock -w "$(scaled_seconds 60)" "$x_server_starts" || true
}

release_x_server_starts() {
    [ -z "${x_server_starts:-}" ] || flock -u "$x_server_starts"
}

# Starts Xvfb (800 x 600, or the size "$1" as WIDTHxHEIGHT) on a free
# display number and exports DISPLAY.
start_xvfb() {
    local file
    file=$(mktemp "$work/display.XXXXXX")
    hold_x_server_starts
    run_in_background Xvfb -displayfd 3 -screen 0 "${1:-800x600}x24" -nolisten tcp 3>"$file" >/dev/null 2>"$file.err"
    # A busy machine can take many seconds; an Xvfb that ended says why.
    wait_until 20 named_or_ended "$file" "$(tail -n1 "$work/process-groups")"
    release_x_server_starts
    test -s "$file" || { echo "Xvfb did not start: $(tail -n 5 "$file.err")" >&2; return 1; }
    DISPLAY=":$(head -n1 "$file")"
    export DISPLAY
    # Xvfb names its display once it listens; a client may still be turned
    # away for a moment while a server that had the number before goes.
    wait_until 5 xdpyinfo >/dev/null 2>&1 || { echo "Xvfb on $DISPLAY takes no clients" >&2; return 1; }
}

named_or_ended() {
    test -s "$1" || ! kill -0 "$2" 2>/dev/null
}

# libfaketime's multi-threaded library, for LD_PRELOAD. Run it with
# NO_FAKE_STAT=1: with file times faked as well, fontconfig finds every cache
# of the system's fonts out of date and writes them all anew, a quarter of
# a second at each start, and so does the next program that runs unfaked.
faketime_library() {
    dpkg -L libfaketime | grep '/libfaketimeMT\.so\.1$'
}
