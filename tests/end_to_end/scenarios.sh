#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Pellmoor
#
# SPDX-License-Identifier: GPL-3.0-or-later

# End-to-end scenarios against the built program.
# Usage: scenarios.sh SCENARIO PROGRAM SCREENSHOT_FOLDER [DESKTOP]
#   DESKTOP: openbox (default), mutter, xfwm4 or wayland; see start_desktop
#   SCENARIO may end in -in-LOCALE (arrival-in-th_TH): the dates and numbers
#   of that locale, and with them its calendar, under American English.
set -euo pipefail
scenario=$1
settings=(LC_ALL=en_US.UTF-8)
if [[ $scenario == *-in-* ]]; then
    settings=(LC_ALL= LANG=en_US.UTF-8 "LC_TIME=${scenario##*-in-}.UTF-8" "LC_NUMERIC=${scenario##*-in-}.UTF-8")
    scenario=${scenario%-in-*}
fi
PROGRAM=$2
SCREENSHOTS=$3
wanted_desktop=${4:-openbox}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/desktop.sh"

counting_window_is_right() {
    local id=$1 info
    info=$(xwininfo -id "$id")
    grep -q 'Width: 304$' <<<"$info" && grep -q 'Height: 154$' <<<"$info" \
        || fail "client area is not 304 x 154: $info"
    local x y
    x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
    y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
    # Centred on the 800 x 600 screen, give or take a pixel of rounding.
    [ $((x - 248)) -ge -1 ] && [ $((x - 248)) -le 1 ] && [ $((y - 223)) -ge -1 ] && [ $((y - 223)) -le 1 ] \
        || fail "window not centred: client at $x,$y"
    xprop -id "$id" WM_CLASS | grep -q '"orlavo-counter"' || fail "WM_CLASS: $(xprop -id "$id" WM_CLASS)"
    # The clock face as the window manager gets it, at every size.
    local icon
    icon=$(/usr/bin/python3 "$here/pictures_shown.py" icons "$id") || fail "window icon: $icon"
    # Motif hints: functions and decorations without minimise (0x8/0x20) or maximise (0x10/0x40).
    local hints functions decorations
    hints=$(xprop -id "$id" _MOTIF_WM_HINTS | sed 's/.*= //')
    functions=$(cut -d, -f2 <<<"$hints")
    decorations=$(cut -d, -f3 <<<"$hints")
    [ $((functions & 0x18)) -eq 0 ] && [ $((functions & 0x20)) -ne 0 ] \
        || fail "window functions $functions offer minimise or maximise, or no close"
    [ $((decorations & 0x60)) -eq 0 ] || fail "window decorations $decorations have minimise or maximise boxes"
    # openbox ignores those hints; the others honour them in what they offer.
    if [ "$desktop" != openbox ]; then
        local actions
        actions=$(xprop -id "$id" _NET_WM_ALLOWED_ACTIONS)
        grep -q _NET_WM_ACTION_CLOSE <<<"$actions" || fail "no close offered: $actions"
        ! grep -q -E '_NET_WM_ACTION_(MINIMIZE|MAXIMIZE)' <<<"$actions" || fail "minimise or maximise offered: $actions"
    fi
}

# The pointers the X server shows over the window $1 and over its button, at
# $2 times their drawn size. (Under Xwayland the test's pointer moves never
# reach the compositor.)
pointers_are_right() {
    local id=$1 times=$2 shown
    [ "$desktop" = wayland ] && return 0
    xdotool mousemove --window "$id" $((5 * times)) $((5 * times))
    shown=$(/usr/bin/python3 "$here/pictures_shown.py" pointer hourglass $((32 * times))) \
        || fail "pointer over the window: $shown"
    # The middle of the button (4095, 1785 twips; 435 x 480).
    xdotool mousemove --window "$id" $(((4095 + 217) * times / 15)) $(((1785 + 240) * times / 15))
    shown=$(/usr/bin/python3 "$here/pictures_shown.py" pointer arrow $((32 * times))) \
        || fail "pointer over the button: $shown"
}

# The arrival message stays above another program's window that was clicked
# after the message showed.
stays_above_clicked_window() {
    local arrival=$1 other
    other=$(wait_for_window "other program" 5)
    click_in "$other"
    sleep "$(scaled_seconds 0.5)"
    stacked_above "$arrival" "$other" || fail "the arrival message went under the clicked window: $(xprop -root _NET_CLIENT_LIST_STACKING)"
}

picture_differs() {
    [ "$(window_picture_sum "$1")" != "$2" ]
}

figures_tick() {
    local id=$1 before
    before=$(window_picture_sum "$id")
    wait_until 3 picture_differs "$id" "$before" && return 0
    fail "the window did not change within $(scaled_seconds 3) s"
}

case "$scenario" in
window | german)
    locale=en_US
    [ "$scenario" = german ] && locale=de_DE
    start_desktop "$wanted_desktop"
    # German formats, English texts.
    start_program "1998-04-14 11:17:13" LC_ALL=$locale.UTF-8 LANGUAGE=en
    id=$(wait_for_window "Counting till 2000")
    counting_window_is_right "$id"
    pointers_are_right "$id" 1
    figures_tick "$id"
    screenshot window-$locale-$desktop
    close_window "$id"
    expect_exit 2 0
    ;;
scale-2)
    # A screen of twice the pixels, told by Qt's scale factor, then by
    # Xft.dpi as a desktop tells X programs that scale themselves: the window
    # twice as large, its pointers drawn at 64 x 64, its icon once at each
    # of its own sizes, whatever the screen's scale.
    start_desktop "$wanted_desktop"
    for told in QT_SCALE_FACTOR=2 Xft.dpi; do
        if [ "$told" = Xft.dpi ]; then
            xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	192"
            start_frozen_program "1998-04-14 11:17:13" LC_ALL=en_US.UTF-8
        else
            start_frozen_program "1998-04-14 11:17:13" LC_ALL=en_US.UTF-8 "$told"
        fi
        id=$(wait_for_window "Counting till 2000")
        info=$(xwininfo -id "$id")
        grep -q 'Width: 608$' <<<"$info" && grep -q 'Height: 308$' <<<"$info" || fail "$told: not 608 x 308: $info"
        icon=$(/usr/bin/python3 "$here/pictures_shown.py" icons "$id") || fail "$told: window icon: $icon"
        pointers_are_right "$id" 2
        screenshot "window-scale-2-${told%%=*}"
        close_window "$id"
        expect_exit 2 0
    done
    ;;
arrival)
    start_desktop "$wanted_desktop"
    start_other_window "other program"
    # A few seconds before the target, so that a slow start still shows the count.
    start_program "1999-12-31 23:59:55" "${settings[@]}"
    main=$(wait_for_window "Counting till 2000")
    figures_tick "$main"
    arrival=$(wait_for_window "Orlavo" 10)
    xwininfo -id "$main" 2>/dev/null | grep -q 'IsViewable' && fail "the counting window is still shown"
    xprop -id "$arrival" _NET_WM_STATE | grep -q '_NET_WM_STATE_ABOVE' || fail "arrival message is not kept above"
    stays_above_clicked_window "$arrival"
    screenshot "$1-$desktop"
    sleep 3
    [ "$(visible_windows_named Orlavo)" -eq 1 ] || fail "$(visible_windows_named Orlavo) arrival messages after 3 s"
    press_in "$arrival" Return
    expect_exit 1 0
    ;;
late-start)
    start_desktop "$wanted_desktop"
    start_program "2001-01-01 00:00:00" "${settings[@]}"
    for _ in $(seq "$(scaled_polls 4 0.02)"); do
        [ "$(visible_windows_named 'Counting till 2000')" -eq 0 ] || fail "the counting window was shown"
        [ "$(visible_windows_named Orlavo)" -eq 1 ] && break
        sleep 0.02
    done
    arrival=$(wait_for_window "Orlavo" 1)
    sleep "$(scaled_seconds 0.5)"
    [ "$(visible_windows_named 'Counting till 2000')" -eq 0 ] || fail "the counting window was shown"
    press_in "$arrival" Return
    expect_exit 1 0
    ;;
about)
    start_desktop "$wanted_desktop"
    start_program "1998-04-14 11:17:13" LC_ALL=en_US.UTF-8
    main=$(wait_for_window "Counting till 2000")
    press_in "$main" Return
    about=$(wait_for_window "About Orlavo Counter" 3)
    # The message covers the figures; moved aside, they are seen to go on.
    xdotool windowmove --sync "$about" 0 0
    figures_tick "$main"
    screenshot about
    press_in "$about" Return
    wait_until 2 no_window_named "About Orlavo Counter" || fail "About message still open"
    kill -0 "$program_pid" || fail "the program ended with the About message"
    close_window "$main"
    expect_exit 2 0
    ;;
about-then-arrival)
    start_desktop "$wanted_desktop"
    start_program "1999-12-31 23:59:54" LC_ALL=en_US.UTF-8
    main=$(wait_for_window "Counting till 2000")
    press_in "$main" Return
    wait_for_window "About Orlavo Counter" 3 >/dev/null
    arrival=$(wait_for_window "Orlavo" 10)
    xprop -id "$arrival" _NET_WM_STATE | grep -q '_NET_WM_STATE_ABOVE' || fail "arrival message is not kept above"
    screenshot about-then-arrival
    [ "$(visible_windows_named Orlavo)" -eq 1 ] || fail "more than one arrival message"
    press_in "$arrival" Return
    expect_exit 1 0
    ;;
refused-kernel-timer)
    # A sandbox that refuses to set kernel timers: the figures go on
    # changing once a second, on a Qt timer, each soon after the wall
    # clock's second, and the program says so once.
    start_desktop "$wanted_desktop"
    preload_first=$ORLAVO_REFUSING_LIBRARY
    # A clock whole days behind, so that its seconds turn with the probe's.
    days_back=$((($(date +%s) - $(date -d 1998-04-14 +%s)) / 86400))
    start_program_at "-${days_back}d" LC_ALL=en_US.UTF-8 ORLAVO_REFUSE_TIMERFD=settime
    id=$(wait_for_window "Counting till 2000")
    figures_tick "$id"
    ticks=$("$ORLAVO_XPROBE" ticks "Counting till 2000" 4 2>&1) || fail "the probe saw no ticks: $ticks"
    late_bound_ms=$(awk -v k="$time_scale" 'BEGIN { print 100 * k }')
    awk -v bound="$late_bound_ms" '{
            for (i = 1; i <= NF; i++) { split($i, kv, "="); value[kv[1]] = kv[2] }
            exit !(value["max_ms"] <= bound && value["skipped"] == 0 && value["twice"] == 0)
        }' <<<"$ticks" || fail "changes after the second, at most $late_bound_ms ms, one each second: $ticks"
    echo "on a Qt timer: $ticks"
    [ "$(grep -c 'ticking on a Qt timer' "$work/err")" -eq 1 ] || fail "no one warning of the refused timer: $(cat "$work/err")"
    close_window "$id"
    expect_exit 2 0
    ;;
no-display)
    # The English lines, and the same in the user's language.
    english=(LANGUAGE= LC_ALL=C.UTF-8)
    german=(LANGUAGE= LC_ALL= LC_MESSAGES= LANG=de_DE.UTF-8)
    status=0
    err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "${english[@]}" "$PROGRAM" 2>&1 >/dev/null) || status=$?
    [ "$status" -eq 1 ] || fail "exit status $status without a display, expected 1: $err"
    [ "$(wc -l <<<"$err")" -eq 1 ] || fail "expected one line on stderr, got: $err"
    grep -q 'no display' <<<"$err" || fail "unclear message: $err"
    # Written while Qt fails to start, before the program has translators
    # installed: the guard loads its own.
    status=0
    translated=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "${german[@]}" "$PROGRAM" 2>&1 >/dev/null) \
        || status=$?
    [ "$status" -eq 1 ] && [ "$(wc -l <<<"$translated")" -eq 1 ] || fail "German: status $status, $translated"
    [ "$translated" != "$err" ] && grep -qF 'DISPLAY="", WAYLAND_DISPLAY=""' <<<"$translated" \
        && grep -qF 'xvfb-run -a orlavo-counter' <<<"$translated" || fail "not in German: $translated"
    # A display that refuses the connection reads the same.
    status=0
    err=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "${english[@]}" DISPLAY=:4093 "$PROGRAM" 2>&1 >/dev/null) \
        || status=$?
    [ "$status" -eq 1 ] && [ "$(wc -l <<<"$err")" -eq 1 ] || fail "refused display: status $status, $err"
    grep -q 'could not connect to display :4093' <<<"$err" || fail "refused display without Qt's reason: $err"
    # A misspelt platform is no missing display: Qt's reason and what there is.
    status=0
    err=$(env "${english[@]}" QT_QPA_PLATFORM=xbc "$PROGRAM" 2>&1 >/dev/null) || status=$?
    [ "$status" -eq 1 ] && [ "$(wc -l <<<"$err")" -eq 1 ] || fail "misspelt platform: status $status, $err"
    grep -q 'Could not find the Qt platform plugin "xbc"' <<<"$err" && grep -q 'available are: .*xcb' <<<"$err" \
        && ! grep -q 'no display' <<<"$err" || fail "misspelt platform: $err"
    # A display whose screen the window cannot show on at the scale asked for:
    # one line that says so, and status 1 at once, not an unseen program.
    begin_session
    start_xvfb
    export XDG_RUNTIME_DIR=$work/runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    for setting in QT_SCALE_FACTOR=0 QT_SCALE_FACTOR=-1 QT_SCALE_FACTOR=nan QT_SCALE_FACTOR=0.003; do
        # The last one: a window of 1 x 0 pixels.
        status=0
        err=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "${english[@]}" "$setting" timeout $((10 * time_scale)) \
            "$PROGRAM" 2>&1 >/dev/null) || status=$?
        [ "$status" -eq 1 ] && [ "$(wc -l <<<"$err")" -eq 1 ] || fail "$setting: status $status, $err"
        grep -q "cannot show its window: .*${setting%%=*}=\"${setting#*=}\"" <<<"$err" || fail "$setting: $err"
    done
    # A screen's own factor too small to use: Qt 6.4 takes it, and the
    # program must refuse it as above; Qt 6.8 passes over it, and then the
    # arrival message must be on the screen. Either way nothing waits unseen.
    setting=QT_SCREEN_SCALE_FACTORS=0.0001
    env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "${english[@]}" "$setting" "$PROGRAM" >/dev/null 2>"$work/err" &
    program_pid=$!
    message_or_end() { program_has_ended || [ "$(visible_windows_named Orlavo)" -ge 1 ]; }
    wait_until 10 message_or_end || fail "$setting: no message on the screen, and the program still runs"
    if program_has_ended; then
        status=0
        wait "$program_pid" || status=$?
        err=$(cat "$work/err")
        [ "$status" -eq 1 ] && [ "$(wc -l <<<"$err")" -eq 1 ] || fail "$setting: status $status, $err"
        grep -q "cannot show its window: .*QT_SCREEN_SCALE_FACTORS=\"0.0001\"" <<<"$err" || fail "$setting: $err"
    else
        kill "$program_pid"
        wait "$program_pid" 2>/dev/null || true
    fi
    status=0
    translated=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "${german[@]}" QT_SCALE_FACTOR=0 \
        timeout $((10 * time_scale)) "$PROGRAM" 2>&1 >/dev/null) || status=$?
    [ "$status" -eq 1 ] && [ "$(wc -l <<<"$translated")" -eq 1 ] && ! grep -q 'cannot show' <<<"$translated" \
        && grep -qF 'QT_SCALE_FACTOR="0"' <<<"$translated" || fail "QT_SCALE_FACTOR=0 not in German: $translated"
    ;;
*)
    fail "unknown scenario $scenario"
    ;;
esac
echo "PASS: $scenario"
