# Helpers for driving the built program on a virtual X display with openbox.
# Sourced by scenarios.sh; every helper fails the test loudly.

# Sanitizer builds start and end more slowly; their test preset stretches
# every wait by this factor.
time_scale=${ORLAVO_E2E_TIME_SCALE:-1}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Starts Xvfb on a free display number and openbox on it; both end with the script.
start_desktop() {
    work=$(mktemp -d)
    trap 'kill $(jobs -p) 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"' EXIT
    Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
    [ -s "$work/display" ] || fail "Xvfb did not start"
    export DISPLAY=":$(head -n1 "$work/display")"
    openbox --sm-disable >/dev/null 2>"$work/openbox.err" &
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.05
    done
    # openbox announces itself before it is ready, and a window mapped while
    # it starts stays without a frame: it is ready once a probe window gets one.
    local attempt
    for attempt in $(seq 5); do
        if window_gets_a_frame; then
            return 0
        fi
    done
    fail "openbox did not start managing windows: $(cat "$work/openbox.err")"
}

# Maps a probe window and tells whether openbox framed it. A probe that shows
# without a frame was mapped before openbox took over, and is tried again.
window_gets_a_frame() {
    xmessage -title openbox-probe ready >/dev/null 2>&1 &
    local probe=$! id framed=1 unframed_polls=0
    for _ in $(seq $((200 * time_scale))); do
        id=$(xdotool search --name '^openbox-probe$' 2>/dev/null | head -n1 || true)
        if [ -n "$id" ] && xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='; then
            framed=0
            break
        fi
        if [ -n "$id" ] && xwininfo -id "$id" 2>/dev/null | grep -q IsViewable; then
            unframed_polls=$((unframed_polls + 1))
            [ $unframed_polls -ge 10 ] && break
        fi
        sleep 0.05
    done
    kill "$probe" 2>/dev/null
    wait "$probe" 2>/dev/null || true
    return $framed
}

# Starts the program with its clock set to "$1" (libfaketime's @ form: the clock
# starts there and ticks on); the rest of the arguments are extra environment.
start_program() {
    local start=$1
    shift
    local faketime_library
    faketime_library=$(dpkg -L libfaketime | grep '/libfaketimeMT\.so\.1$')
    env "$@" LD_PRELOAD="$faketime_library" FAKETIME="@$start" "$PROGRAM" >"$work/out" 2>"$work/err" &
    program_pid=$!
}

# Prints the id of the visible window whose title is exactly "$1", waiting up to $2 seconds.
wait_for_window() {
    local title=$1 seconds=${2:-10} id
    for _ in $(seq $((seconds * 20 * time_scale))); do
        id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        kill -0 "$program_pid" 2>/dev/null || fail "the program ended before \"$title\" showed: $(cat "$work/err")"
        sleep 0.05
    done
    fail "no window \"$title\" within $seconds s; $(describe_windows "$title")"
}

describe_windows() {
    local id
    for id in $(xdotool search --name "^$1\$" 2>/dev/null); do
        xwininfo -id "$id" | grep -E 'Map State|upper-left X'
        xprop -id "$id" WM_STATE _NET_WM_STATE WM_HINTS
    done
    echo "openbox: $(cat "$work/openbox.err" 2>/dev/null)"
    echo "program: $(cat "$work/err")"
}

visible_windows_named() {
    xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | wc -l
}

# Waits up to $1 seconds for the program to end and checks its exit status is $2.
expect_exit() {
    local seconds=$1 status=$2
    for _ in $(seq $((seconds * 20 * time_scale))); do
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 0.05
    done
    kill -0 "$program_pid" 2>/dev/null && fail "the program still runs after $seconds s"
    local actual=0
    wait "$program_pid" || actual=$?
    [ "$actual" -eq "$status" ] || fail "exit status $actual, expected $status; stderr: $(cat "$work/err")"
}

# Gives window $1 the keyboard focus, as a click would, and presses key $2.
press_in() {
    local window=$1 key=$2
    for _ in $(seq $((40 * time_scale))); do
        xdotool windowactivate --sync "$window" >/dev/null 2>&1 || xdotool windowfocus --sync "$window" 2>/dev/null || true
        [ "$(xdotool getactivewindow 2>/dev/null)" = "$window" ] && break
        sleep 0.05
    done
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$window" ] || fail "window $window did not take the focus"
    xdotool key "$key"
}

window_picture_sum() {
    import -window "$1" rgb:- 2>/dev/null | md5sum
}

screenshot() {
    mkdir -p "$SCREENSHOTS"
    import -window root "$SCREENSHOTS/$1.png"
}
