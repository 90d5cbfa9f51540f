# SPDX-FileCopyrightText: 2026 Pellmoor
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Helpers for driving the built program on a virtual desktop. Sourced by
# scenarios.sh; every helper fails the test loudly.
#
# Expects  PROGRAM                the program to run
#          SCREENSHOTS            the folder for screenshots
#          ORLAVO_E2E_TIME_SCALE  optional factor for every wait (see scripts/lib/session.sh)
# Sets     work                   the scratch folder, removed on exit
#          DISPLAY, WAYLAND_DISPLAY, XAUTHORITY, XDG_RUNTIME_DIR  for the desktop started
#          desktop                the desktop started: openbox, mutter, xfwm4 or wayland
#          program_pid            the program started by start_program
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/session.sh"
# Qt 6.8 asks the desktop portal as it starts and, when the test's session
# does not answer before the program ends, leaves the call behind, a leak
# the sanitizers would count: the desktops here have no portal to ask.
export QT_NO_XDG_DESKTOP_PORTAL=1

# Files worth reading after a failure (a screen reader's log), copied to
# the screenshots folder when a check fails.
kept_on_failure=()

fail() {
    echo "FAIL: $*" >&2
    local file
    for file in "${kept_on_failure[@]}"; do
        [ -e "$file" ] && mkdir -p "$SCREENSHOTS" && cp "$file" "$SCREENSHOTS/" && echo "kept: $SCREENSHOTS/$(basename "$file")" >&2
    done
    exit 1
}

# A desktop the test needs cannot run here: skipped (77), but a failure
# under CI, which has everything the project's scripts install.
cannot_run() {
    [ "${CI:-}" = true ] && fail "$*"
    echo "SKIP: $*"
    exit 77
}

# Starts a desktop; all of it ends with the script.
#   openbox (default), mutter, xfwm4: Xvfb with that X window manager
#   wayland: mutter as a headless Wayland compositor with Xwayland, both
#            DISPLAY and WAYLAND_DISPLAY set, as in a GNOME session
# The Xvfb of 1600 x 1200 a compositor nests in (weston, KWin, sway): its
# picture is the compositor's, and its pointer and keys reach the
# compositor's clients as a user's would. Sets host to its display and
# gives the compositor a runtime folder of the test's own. Under the
# sanitizers, full stacks: through them the leaks Qt's Wayland plugin
# leaves at the end are told from the program's own.
begin_nested_session() {
    [ -z "${ASAN_OPTIONS:-}" ] || export ASAN_OPTIONS=$ASAN_OPTIONS:fast_unwind_on_malloc=0
    begin_session
    start_xvfb 1600x1200 || fail "Xvfb did not start"
    host=$DISPLAY
    export XDG_RUNTIME_DIR=$work/runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"
}

start_desktop() {
    desktop=${1:-openbox}
    begin_session
    case "$desktop" in
    openbox | mutter | xfwm4) start_x_desktop ;;
    wayland) start_wayland_compositor ;;
    *) fail "unknown desktop $desktop" ;;
    esac
    # A window manager announces itself before it is ready, and a window
    # mapped while it starts stays without a frame: it is ready once a probe
    # window gets one.
    local attempt
    for attempt in $(seq 5); do
        window_gets_a_frame && return 0
    done
    fail "$desktop did not start managing windows: $(cat "$work/desktop.err")"
}

# Xvfb and the window manager. Now and then, on a busy machine, the manager
# is turned away by a display that has just opened; it is tried again on a
# fresh display.
start_x_desktop() {
    local manager attempt
    case "$desktop" in
    openbox) manager=(openbox --sm-disable) ;;
    # GNOME's window manager and xfwm4 want a session bus.
    mutter) manager=(dbus-run-session -- mutter --x11 --replace) ;;
    xfwm4) manager=(dbus-run-session -- xfwm4 --replace --compositor=off) ;;
    esac
    local pid ended=()
    for attempt in 1 2 3 4 5; do
        start_xvfb || fail "Xvfb did not start"
        run_in_background "${manager[@]}" >/dev/null 2>"$work/desktop.err"
        pid=$(tail -n1 "$work/process-groups")
        wait_until 15 announced_or_ended "$pid" || true
        window_manager_announced && return 0
        # What became of it, for the message; then a moment's pause, in case
        # whatever turned it away is still going on.
        if kill -0 "$pid" 2>/dev/null; then
            ended+=("$DISPLAY: still running")
        else
            ended+=("$DISPLAY: ended with status $(wait "$pid" 2>/dev/null; echo $?)")
        fi
        sleep "$(scaled_seconds 0.5)"
    done
    fail "$desktop did not start (${ended[*]}): $(cat "$work/desktop.err")"
}

announced_or_ended() {
    window_manager_announced || ! kill -0 "$1" 2>/dev/null
}

window_manager_announced() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# mutter chooses the X display number for Xwayland itself, and gives up when
# an X server starting elsewhere takes it first; it is tried again then.
start_wayland_compositor() {
    export XDG_RUNTIME_DIR=$work/runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    local attempt
    for attempt in 1 2 3; do
        export WAYLAND_DISPLAY=orlavo-wayland-$attempt
        hold_x_server_starts
        run_in_background dbus-run-session -- mutter --wayland --headless --virtual-monitor 800x600 \
            --wayland-display="$WAYLAND_DISPLAY" >/dev/null 2>"$work/desktop.err"
        # mutter names the X display it gives Xwayland, and writes its cookie.
        wait_until 10 xwayland_named_or_ended "$(tail -n1 "$work/process-groups")" || true
        release_x_server_starts
        grep -q 'Using public X11 display' "$work/desktop.err" || continue
        DISPLAY=$(grep -o 'Using public X11 display :[0-9]*' "$work/desktop.err" | grep -o ':[0-9]*$')
        XAUTHORITY=$(ls "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.* 2>/dev/null | head -n1)
        export DISPLAY XAUTHORITY
        wait_until 10 window_manager_announced && return 0
    done
    fail "mutter did not start Xwayland: $(cat "$work/desktop.err")"
}

xwayland_named_or_ended() {
    grep -q 'Using public X11 display' "$work/desktop.err" || ! kill -0 "$1" 2>/dev/null
}

# Maps a probe window and tells whether the window manager framed it. A
# probe that shows without a frame was mapped before the manager took over;
# one that stays unmapped was dropped while it started. Either is tried again.
window_gets_a_frame() {
    xmessage -title desktop-probe ready >/dev/null 2>&1 &
    local probe=$! id framed=1 unframed_polls=0 unmapped_polls=0 unmapped_limit
    unmapped_limit=$(scaled_polls 1 0.05)
    for _ in $(seq "$(scaled_polls 10 0.05)"); do
        id=$(windows_named desktop-probe | head -n1)
        if [ -n "$id" ]; then
            if xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='; then
                framed=0
                break
            elif xwininfo -id "$id" 2>/dev/null | grep -q IsViewable; then
                unframed_polls=$((unframed_polls + 1))
                [ $unframed_polls -ge 10 ] && break
            else
                unmapped_polls=$((unmapped_polls + 1))
                [ $unmapped_polls -ge "$unmapped_limit" ] && break
            fi
        fi
        sleep 0.05
    done
    kill "$probe" 2>/dev/null
    wait "$probe" 2>/dev/null || true
    return $framed
}

# Starts the program with its clock set to "$1" (libfaketime's @ form: the
# clock starts there and ticks on, the monotonic clock stays real); the rest
# of the arguments are extra environment. The program chooses its platform.
# A library named by $preload_first is preloaded ahead of libfaketime.
start_program() {
    start_program_at "@$1" "${@:2}"
}

# The moment $1 seconds before 1 January 2000, stretched by the time scale,
# as start_program takes it: the count leaves a test's steps before the
# arrival their time also where everything runs slower (the sanitizers).
moment_before_2000() {
    local seconds
    seconds=$(awk -v s="$1" -v k="$time_scale" 'BEGIN { print int(s * k + 0.5) }')
    date -d "@$(($(date -d '2000-01-01 00:00:00' +%s) - seconds))" '+%Y-%m-%d %H:%M:%S'
}

# The same with the clock standing still at "$1", so that the texts are known.
start_frozen_program() {
    start_program_at "$1" "${@:2}"
}

# $1 is libfaketime's FAKETIME.
start_program_at() {
    local faked=$1
    shift
    local library
    library=$(faketime_library)
    # The language of the texts only from what the test gives, as the formats.
    env -u QT_QPA_PLATFORM -u LANGUAGE "$@" LD_PRELOAD="${preload_first:+$preload_first }$library" FAKETIME="$faked" \
        FAKETIME_DONT_FAKE_MONOTONIC=1 NO_FAKE_STAT=1 "$PROGRAM" >"$work/out" 2>"$work/err" &
    program_pid=$!
}

# Runs the calling script again on a session bus of its own, where AT-SPI
# and the screen reader live; carries on in that run.
on_a_session_bus_of_its_own() {
    [ -n "${ORLAVO_OWN_SESSION_BUS:-}" ] && return 0
    export ORLAVO_OWN_SESSION_BUS=1
    exec dbus-run-session -- bash "$0" "$@" 2>&1
}

# Gives this session its own home and XDG folders in the scratch folder,
# also to the services the session bus starts from now on: the accessibility
# bus puts its socket in the runtime folder, where another session's would
# take its place, and settings go to a home nobody else uses.
use_private_user_folders() {
    export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime GSETTINGS_BACKEND=memory
    export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
    mkdir -p -m 700 "$HOME" "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
    dbus-update-activation-environment HOME XDG_RUNTIME_DIR XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME \
        GSETTINGS_BACKEND DISPLAY || fail "the session bus did not take the private folders"
}

# Starts another program's window, "$1" its title, covering the screen's centre.
start_other_window() {
    run_in_background xmessage -title "$1" -geometry 500x400+150+100 \
        "another program's window" >/dev/null 2>&1
}

# Prints the ids of the windows titled exactly "$1"; more options of xdotool
# search may follow. mutter 48 draws the frame of an X window as a window of
# its own, of the class mutter-x11-frames and with the same title: left out.
windows_named() {
    local title=$1 id
    shift
    for id in $(xdotool search "$@" --name "^${title}\$" 2>/dev/null); do
        xprop -id "$id" WM_CLASS 2>/dev/null | grep -q '"mutter-x11-frames"' || echo "$id"
    done
}

# Prints the id of the visible window whose title is exactly "$1", waiting up to $2 seconds.
wait_for_window() {
    local title=$1 seconds=${2:-10} id
    for _ in $(seq "$(scaled_polls "$seconds" 0.05)"); do
        id=$(windows_named "$title" --onlyvisible | head -n1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        kill -0 "$program_pid" 2>/dev/null || fail "the program ended before \"$title\" showed: $(cat "$work/err")"
        sleep 0.05
    done
    fail "no window \"$title\" within $seconds s; $(describe_windows "$title")"
}

describe_windows() {
    local id
    for id in $(windows_named "$1"); do
        xwininfo -id "$id" | grep -E 'Map State|upper-left X'
        xprop -id "$id" WM_STATE _NET_WM_STATE WM_HINTS
    done
    echo "$desktop: $(cat "$work/desktop.err" 2>/dev/null)"
    echo "program: $(cat "$work/err")"
}

visible_windows_named() {
    windows_named "$1" --onlyvisible | wc -l
}

no_window_named() {
    [ "$(visible_windows_named "$1")" -eq 0 ]
}

# The name AT-SPI gives a push button's role: "push button" in Debian 12's
# at-spi2-core, "button" in Debian 13's.
push_button_role() {
    /usr/bin/python3 -c 'import pyatspi; from gi.repository import Atspi; print(Atspi.role_get_name(pyatspi.ROLE_PUSH_BUTTON))'
}

program_has_ended() {
    ! kill -0 "$program_pid" 2>/dev/null
}

# Waits for the program to end and checks its exit status is $2. The end
# follows an event already sent (a key, a click, a signal), so the wait only
# bounds a program that does not end: $1 seconds on an idle machine, and
# never less than 15, since a loaded one with the sanitizers can take
# seconds to tear the program down.
expect_exit() {
    local seconds=$(($1 > 15 ? $1 : 15)) status=$2
    wait_until "$seconds" program_has_ended || fail "the program still runs after $seconds s"
    local actual=0
    wait "$program_pid" || actual=$?
    [ "$actual" -eq "$status" ] || fail "exit status $actual, expected $status; stderr: $(cat "$work/err")"
}

# Gives window $1 the keyboard focus, as a click would, and presses key $2.
# Xwayland does not pass the test input of xdotool on to the compositor;
# there the key is sent to the window itself.
press_in() {
    local window=$1 key=$2
    wait_until 2 takes_focus "$window" || fail "window $window did not take the focus"
    if [ "$desktop" = wayland ]; then
        # The press may close the window before the release is sent to it;
        # what the key did is for the caller to check.
        xdotool key --window "$window" "$key" 2>/dev/null || true
    else
        xdotool key "$key"
    fi
}

takes_focus() {
    xdotool windowactivate --sync "$1" >/dev/null 2>&1 || xdotool windowfocus --sync "$1" 2>/dev/null || true
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]
}

# Closes window $1 as its close box does: the window manager is asked to
# close it and passes that on to the program. (Alt+F4 from xdotool is lost
# now and then under mutter, and never reaches it under Xwayland.)
close_window() {
    wmctrl -i -c "$1"
}

# Brings window $1 forward as a click into it would; under Wayland, where a
# test click does not reach the compositor, by activating it.
click_in() {
    if [ "$desktop" = wayland ]; then
        xdotool windowactivate "$1"
    else
        xdotool mousemove --window "$1" 20 20 click 1
    fi
}

# Tells whether window $1 is stacked above window $2 (the window manager's
# list runs from the bottom up).
stacked_above() {
    local id position=0 upper=0 lower=0
    for id in $(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,/ /g'); do
        position=$((position + 1))
        [ $((id)) -eq $(($1)) ] && upper=$position
        [ $((id)) -eq $(($2)) ] && lower=$position
    done
    [ $lower -gt 0 ] && [ $upper -gt $lower ]
}

window_picture_sum() {
    import -window "$1" rgb:- 2>/dev/null | md5sum
}

# Xwayland keeps no root picture to take; there the screenshot is left out.
screenshot() {
    mkdir -p "$SCREENSHOTS"
    [ "$desktop" = wayland ] || import -window root "$SCREENSHOTS/$1.png"
}
