#!/usr/bin/python3
"""Checks the icons a window hands the window manager (_NET_WM_ICON, as xprop
reads it) against the pictures they are made from: one icon for each picture,
of its size, the same colour in every pixel that is not transparent and
transparent where the picture is.
Usage: window_icon.py WINDOW_ID PICTURE...   (prints what differs, exits 1)"""
import re
import subprocess
import sys


def window_icons(window):
    """The window's icons, {(width, height): [ARGB, ...]}."""
    text = subprocess.run(["xprop", "-id", window, "-notype", "32c", "_NET_WM_ICON"],
                          capture_output=True, text=True, check=True).stdout
    if "=" not in text:
        raise SystemExit("the window has no _NET_WM_ICON: " + text.strip())
    numbers = [int(n) for n in re.findall(r"\d+", text.split("=", 1)[1])]
    icons = {}
    while numbers:
        width, height = numbers[0], numbers[1]
        icons[(width, height)] = numbers[2:2 + width * height]
        numbers = numbers[2 + width * height:]
    return icons


def picture(path):
    """The picture's size and its pixels as ARGB, read by ImageMagick."""
    size = subprocess.run(["identify", "-format", "%w %h", path],
                          capture_output=True, text=True, check=True).stdout.split()
    data = subprocess.run(["convert", path, "-depth", "8", "rgba:-"], capture_output=True, check=True).stdout
    pixels = [(data[i + 3] << 24) | (data[i] << 16) | (data[i + 1] << 8) | data[i + 2]
              for i in range(0, len(data), 4)]
    return (int(size[0]), int(size[1])), pixels


def same_pixel(shown, drawn):
    # A transparent pixel's colour is nobody's to see.
    if shown >> 24 == 0 and drawn >> 24 == 0:
        return True
    return shown == drawn


def main():
    window, paths = sys.argv[1], sys.argv[2:]
    icons = window_icons(window)
    faults = []
    sizes = []
    for path in paths:
        size, drawn = picture(path)
        sizes.append(size)
        shown = icons.get(size)
        if shown is None:
            faults.append("no %d x %d icon for %s" % (size + (path,)))
            continue
        differing = [i for i in range(len(drawn)) if not same_pixel(shown[i], drawn[i])]
        if differing:
            first = differing[0]
            faults.append("the %d x %d icon differs from %s in %d pixels, first at %d,%d: #%08X shown, #%08X drawn"
                          % (size + (path, len(differing), first % size[0], first // size[0],
                                     shown[first], drawn[first])))
    extra = sorted(set(icons) - set(sizes))
    if extra:
        faults.append("icons of sizes the pictures do not have: " + ", ".join("%d x %d" % s for s in extra))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
