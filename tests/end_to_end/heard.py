#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 Pellmoor
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Prints what Orca said, as its debug log records it: one utterance a line,
from the utterance numbered FIRST on (counting from 0), with the line breaks
inside an utterance shown as " / ". An utterance counts only once Orca has
handed it to speech-dispatcher: Orca logs every utterance it means to say,
also when it has no speech at all. What Orca versions add in their own ways
is left out: the role word of a label or a frame (Orca 43 says both, Orca
48 the frame's only at first), an utterance's closing full stop, no-break
spaces as other spaces; a push button is a "button" (Orca 48's word).
Usage: heard.py ORCA_DEBUG_LOG [FIRST]
       heard.py ORCA_DEBUG_LOG --when TEXT   (when Orca last said TEXT, in
                                              seconds since 1970, from its log)"""
import datetime
import re
import sys

# "12:34:56.789012 - SPEECH OUTPUT: 'text'" and then the voice, or the
# settings of a spoken key. Orca indents the further lines of a text by 18
# blanks, and only the last line ends in the closing quote and what follows.
START = re.compile(r"^(\d\d:\d\d:\d\d\.\d+) - SPEECH OUTPUT: '(.*)$")
END = re.compile(r"^(.*)'( ?[{\[].*)?$")
CONTINUATION = " " * 18
# Orca's speech-dispatcher client, as it sends the utterance before it on;
# it asks speech-dispatcher for the voice's settings as it does.
SPOKEN = re.compile(r"^\d\d:\d\d:\d\d\.\d+ - SPEECH DISPATCHER: Speaking ")
NOT_ANSWERED = "(exception occurred)"


def utterances(lines):
    """Yields each utterance with whether speech-dispatcher got it and the
    time of day Orca logged it at."""
    current, pending, at = None, None, None
    for line in lines:
        line = line.rstrip("\n").rstrip("\r")
        if current is None:
            if pending is not None and SPOKEN.match(line):
                yield pending, NOT_ANSWERED not in line, at
                pending = None
                continue
            match = START.match(line)
            if not match:
                continue
            if pending is not None:
                yield pending, False, at
            current, at, line = [], match.group(1), match.group(2)
        elif line.startswith(CONTINUATION):
            line = line[len(CONTINUATION):]
        end = END.match(line)
        current.append((end.group(1) if end else line).rstrip("\r"))
        if end:
            pending = " / ".join(current)
            current = None
    if pending is not None:
        yield pending, False, at


def plain(utterance):
    utterance = utterance.replace("\u00a0", " ").replace("\u202f", " ")
    utterance = re.sub(r"\.$", "", utterance)
    utterance = re.sub(r" (label|frame)$", "", utterance)
    return re.sub(r" push button$", " button", utterance)


def main():
    try:
        with open(sys.argv[1], encoding="utf-8", errors="replace") as log:
            heard = [(plain(utterance), at) for utterance, spoken, at in utterances(log) if spoken]
    except FileNotFoundError:
        heard = []
    if len(sys.argv) > 3 and sys.argv[2] == "--when":
        # Orca logs the local time of day: today's, as the test runs.
        times = [at for utterance, at in heard if utterance == sys.argv[3]]
        if times:
            of_day = datetime.time.fromisoformat(times[-1])
            print(datetime.datetime.combine(datetime.date.today(), of_day).timestamp())
        return
    first = int(sys.argv[2]) if len(sys.argv) > 2 else 0
    for utterance, _ in heard[first:]:
        print(utterance)


if __name__ == "__main__":
    main()
