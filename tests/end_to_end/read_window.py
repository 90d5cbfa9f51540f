#!/usr/bin/python3
"""Prints what a screen reader learns of the counting window through AT-SPI:
one line for the window and one for each child, tab-separated: role, name,
description, and the names of the objects it is labelled by and is a label for."""
import sys
import time

import pyatspi

TITLE = "Counting till 2000"


def find_window(seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for application in desktop:
            if application is None:
                continue
            for window in application:
                if window is not None and window.name == TITLE:
                    return window
        time.sleep(0.1)
    return None


def related(accessible, relation_type):
    names = []
    for relation in accessible.getRelationSet():
        if relation.getRelationType() == relation_type:
            names += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return ",".join(names)


def main():
    window = find_window(float(sys.argv[1]) if len(sys.argv) > 1 else 10)
    if window is None:
        print("no window named " + TITLE + " on the accessibility bus", file=sys.stderr)
        return 1
    for accessible in [window] + list(window):
        print("\t".join([
            accessible.getRoleName(), accessible.name, accessible.description,
            related(accessible, pyatspi.RELATION_LABELLED_BY), related(accessible, pyatspi.RELATION_LABEL_FOR),
        ]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
