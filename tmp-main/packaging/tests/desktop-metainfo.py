# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Vorselin developers
"""desktop-metainfo.py DESKTOP METAINFO: the menu entry and the AppStream data say the same
thing. Untranslated values are English (no Cyrillic), each has its Russian in [ru], and the
name, the comment (the summary) and the keywords agree, language by language."""

import re
import sys
import xml.etree.ElementTree as ET

LANG = "{http://www.w3.org/XML/1998/namespace}lang"
TRANSLATED = ("Name", "GenericName", "Comment", "Keywords")


def desktop_entry(path):
    entry, group = {}, None
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if line.startswith("[") and line.endswith("]"):
                group = line[1:-1]
            elif group == "Desktop Entry" and "=" in line and not line.startswith("#"):
                key, value = line.split("=", 1)
                entry[key.strip()] = value.strip()
    return entry


def by_language(elements):
    texts = {}
    for e in elements:
        texts.setdefault(e.get(LANG, ""), []).append((e.text or "").strip())
    return texts


def main(desktop_path, metainfo_path):
    faults = []
    entry = desktop_entry(desktop_path)
    component = ET.parse(metainfo_path).getroot()

    for key in TRANSLATED:
        if key not in entry:
            faults.append(f"desktop entry lacks {key}")
            continue
        if re.search("[\u0400-\u04ff]", entry[key]):
            faults.append(f"{key} is not English: {entry[key]}")
        if f"{key}[ru]" not in entry:
            faults.append(f"desktop entry lacks {key}[ru]")
        elif not re.search("[\u0400-\u04ff]", entry[f"{key}[ru]"]):
            faults.append(f"{key}[ru] is not Russian: {entry[key + '[ru]']}")

    names = by_language(component.findall("name"))
    summaries = by_language(component.findall("summary"))
    keywords = by_language(component.findall("keywords/keyword"))
    for lang, suffix in (("", ""), ("ru", "[ru]")):
        pairs = (
            ("Name", [entry.get("Name" + suffix)], names.get(lang, [])),
            ("Comment", [entry.get("Comment" + suffix)], summaries.get(lang, [])),
            (
                "Keywords",
                sorted(k for k in entry.get("Keywords" + suffix, "").split(";") if k),
                sorted(keywords.get(lang, [])),
            ),
        )
        for key, in_desktop, in_metainfo in pairs:
            if in_desktop != in_metainfo:
                faults.append(
                    f"{key}{suffix} {in_desktop} differs from the metainfo's {in_metainfo}"
                )

    for fault in faults:
        print(f"FAIL: {fault}", file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(f"usage: {sys.argv[0]} DESKTOP METAINFO")
    sys.exit(main(sys.argv[1], sys.argv[2]))
