# SPDX-FileCopyrightText: 2026 Pellmoor
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Orca, the screen reader, on the virtual desktop, and what it says. Sourced
# after desktop.sh, once the desktop and the private user folders are there
# (use_private_user_folders): Orca's settings, speech-dispatcher's and
# libao's all go to that private home.
#
# Orca speaks through speech-dispatcher and espeak-ng into libao's null
# driver, so nothing is heard; its debug log keeps every utterance and
# whether speech-dispatcher took it, and heard.py reads back those it took.
# speech-dispatcher will not start in a locale the system lacks, and a fresh
# system has none but C.UTF-8: the tests make their own (generate_locales).
#
# Sets  orca_log      Orca's debug log (start_orca)
#       private_orca  the command that starts Orca apart, empty where none can

orca_here=$(dirname "${BASH_SOURCE[0]}")

# Orca runs once per user: it will not start while it finds another Orca
# process of the user's, and `orca --replace` ends every other one. Run in a
# process namespace of its own, it sees no other Orca and none sees it; the
# namespace ends with it, speech-dispatcher and all. Where the user cannot
# make namespaces, the array stays empty.
private_orca=()
if [ "$(id -u)" -eq 0 ]; then
    private_orca=(unshare --pid --mount-proc --kill-child)
else
    private_orca=(unshare --map-current-user --pid --mount-proc --kill-child)
fi
"${private_orca[@]}" true 2>/dev/null || private_orca=()

# The settings of a user of the desktop keyboard layout (the Orca key is
# Insert, the review keys are on the keypad), without braille or sounds.
# Keys are not echoed: what the tests hear is Orca's answer to each.
write_orca_settings() {
    mkdir -p "$XDG_DATA_HOME/orca"
    cat >"$XDG_DATA_HOME/orca/user-settings.conf" <<'JSON'
{
    "general": {
        "keyboardLayout": 1,
        "orcaModifierKeys": ["Insert", "KP_Insert"],
        "enableKeyEcho": false,
        "enableBraille": false,
        "enableSound": false,
        "enableSpeech": true
    },
    "profiles": {"default": {"profile": ["Default", "default"]}},
    "pronunciations": {},
    "keybindings": {}
}
JSON
    # Orca writes its log in large blocks; the tests read it as it goes.
    # It forgets the ended program on request (forget_ended_program).
    cat >"$XDG_DATA_HOME/orca/orca-customizations.py" <<'PYTHON'
import importlib
import os
from gi.repository import GLib
from orca import debug

debug.debugFile.reconfigure(line_buffering=True)
REQUEST = os.environ["ORCA_FORGET_REQUEST"]
# Orca 48's stores of what it knows of each object, dictionaries named in
# capitals; Orca 43 has none.
KEEPERS = [("ax_object", "AXObject"), ("ax_utilities", "AXUtilities"),
           ("ax_utilities_relation", "AXUtilitiesRelation"), ("ax_utilities_event", "AXUtilitiesEvent"),
           ("ax_text", "AXText"), ("ax_value", "AXValue"), ("ax_table", "AXTable"),
           ("ax_document", "AXDocument"), ("generator", "Generator")]


def forget():
    for module, name in KEEPERS:
        try:
            keeper = getattr(importlib.import_module("orca." + module), name)
        except (ImportError, AttributeError):
            continue
        for facts in [value for key, value in vars(keeper).items() if key.isupper() and isinstance(value, dict)]:
            facts.clear()
    os.remove(REQUEST + ".taken")
    return False


def look_for_request():
    if os.path.exists(REQUEST):
        os.rename(REQUEST, REQUEST + ".taken")
        # After the events still queued, the ended program's last ones.
        GLib.idle_add(forget, priority=GLib.PRIORITY_LOW)
    return True


GLib.timeout_add(50, look_for_request)
PYTHON
    mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher"
    cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<'CONF'
AudioOutputMethod "libao"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
CONF
    echo "default_driver=null" >"$HOME/.libao"
}

# Makes the glibc locales named ("en_US" for en_US.UTF-8) for whatever this
# session starts from now on, in the scratch folder, whichever the system has.
generate_locales() {
    export LOCPATH=$work/locales
    mkdir -p "$LOCPATH"
    local name
    for name in "$@"; do
        localedef -i "$name" -f UTF-8 "$LOCPATH/$name.UTF-8" >"$work/localedef.out" 2>&1 \
            || fail "no $name.UTF-8 locale: $(cat "$work/localedef.out")"
    done
}

# Turns the desktop's screen reader setting on, as the user would, so that
# programs started from now on offer their accessibility; starts Orca, in
# American English, and waits until it says, out loud, that it is on.
start_orca() {
    orca_log=$work/orca.log
    kept_on_failure+=("$orca_log")
    write_orca_settings
    generate_locales en_US de_DE
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
        string:org.a11y.Status string:ScreenReaderEnabled variant:boolean:true >/dev/null \
        || fail "the accessibility bus did not start"
    [ ${#private_orca[@]} -gt 0 ] || fail "no process namespace for Orca"
    orca_forget_request=$work/orca-forget
    run_in_background "${private_orca[@]}" env LANG=en_US.UTF-8 LANGUAGE=en ORCA_FORGET_REQUEST="$orca_forget_request" \
        orca --debug-file "$orca_log" >"$work/orca.out" 2>&1
    wait_until 15 heard_so_far_is "Screen reader on" && return 0
    grep -q "SPEECH OUTPUT: 'Screen reader on." "$orca_log" 2>/dev/null \
        && fail "Orca has no speech: speech-dispatcher did not take what it said: $(grep 'SPEECH:' "$orca_log" | tail -n 3) $(cat "$work/orca.out")"
    fail "Orca did not start: $(heard) $(cat "$work/orca.out")"
}

# Between one program and the next, Orca 48 drops what it knows of the
# ended one's objects, which the next one's could inherit, once the events
# it still has queued are done (docs/screen-readers.md).
forget_ended_program() {
    : >"$orca_forget_request"
    orca_has_forgotten() { [ ! -e "$orca_forget_request" ] && [ ! -e "$orca_forget_request.taken" ]; }
    wait_until 5 orca_has_forgotten || fail "Orca did not forget the program that ended"
}

# Everything Orca has said, one utterance a line, from utterance $1 (0 is the first).
heard() {
    /usr/bin/python3 "$orca_here/heard.py" "$orca_log" "${1:-0}"
}

heard_count() {
    heard | wc -l
}

heard_so_far_is() {
    [ "$(heard)" = "$*" ]
}

# Tells whether Orca has said, from utterance $1 on, at least as much as
# the rest of the arguments (one argument an utterance).
heard_enough_since() {
    local first=$1
    shift
    [ "$(heard "$first" | wc -l)" -ge $# ]
}

# Presses key $2 in window $1 and checks that Orca answers with exactly the
# utterances given as the rest of the arguments, waiting for them.
expect_heard_for_key() {
    local window=$1 key=$2
    shift 2
    local first
    first=$(heard_count)
    press_in "$window" "$key"
    expect_heard_since "$first" "$@"
}

# Orca takes a key pressed again within half a second for a double press,
# which has a meaning of its own; a new press waits that out.
wait_out_double_press() {
    sleep 0.6
}

# Checks that from utterance $1 on Orca says exactly the rest of the
# arguments, waiting up to 5 seconds for them.
expect_heard_since() {
    local first=$1
    shift
    wait_until 5 heard_enough_since "$first" "$@" || true
    local expected actual
    expected=$(printf '%s\n' "$@")
    actual=$(heard "$first")
    [ "$actual" = "$expected" ] || fail "Orca said:
$actual
expected:
$expected"
}

# Checks that utterance $1 is a figure of the seconds to go, "$3N$4" (by
# default the headline's "N seconds till 2000"), and that N is the
# figure the program showed as Orca said it (the time in Orca's log): the
# seconds to go from a ticking start $to_go s before the target when the
# program was started at $2 (date +%s.%N), give or take a second for the
# start-up and for Orca's reading. A copy Orca kept from before is off by
# the seconds since.
count_heard_is_current() {
    local utterance=$1 started=$2 before=${3:-} after=${4- seconds till 2000} figure now
    now=$(/usr/bin/python3 "$orca_here/heard.py" "$orca_log" --when "$utterance")
    [ -n "$now" ] || now=$(date +%s.%N)
    [ "$(wc -l <<<"$utterance")" -eq 1 ] || fail "Orca said more than the count: $utterance"
    figure=${utterance#"$before"}
    figure=${figure%"$after"}
    [[ "$before$figure$after" = "$utterance" && "$figure" =~ ^[0-9]+$ ]] \
        || fail "Orca said \"$utterance\", not the count as \"${before}N$after\""
    awk -v figure="$figure" -v to_go="$to_go" -v started="$started" -v now="$now" \
        'BEGIN { expected = to_go - (now - started); exit !(figure >= expected - 1.5 && figure <= expected + 1.5) }' \
        || fail "Orca said $figure seconds to go, $(awk -v s="$started" -v n="$now" 'BEGIN { print n - s }') s after a start $to_go s before the target"
}
