#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 Pellmoor
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Prints the translation of SOURCE in CONTEXT from a Qt .ts file, the
numerus form numbered FORM (from 0) where the text has plural forms. Exits 1
when the translation is unfinished or missing.
Usage: translated.py TS_FILE CONTEXT SOURCE [FORM]"""
import sys
import xml.etree.ElementTree as ElementTree


def main():
    ts_file, context_name, source = sys.argv[1:4]
    form = int(sys.argv[4]) if len(sys.argv) > 4 else 0
    for context in ElementTree.parse(ts_file).getroot().iter("context"):
        if context.findtext("name") != context_name:
            continue
        for message in context.iter("message"):
            if message.findtext("source") != source:
                continue
            translation = message.find("translation")
            if translation is None or translation.get("type") in ("unfinished", "obsolete", "vanished"):
                return 1
            forms = translation.findall("numerusform")
            text = forms[form].text if forms else translation.text
            if not text:
                return 1
            print(text)
            return 0
    return 1


if __name__ == "__main__":
    sys.exit(main())
