#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Sagomario developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Makes the packages' Debian copyright file from what the sources state by the REUSE
rules: the project's copyright and licence in the header paragraph of .reuse/dep5, and
for each shipped file the SPDX header it holds, its .license file or its paragraph of
.reuse/dep5. The shipped files are named by rules SOURCE=INSTALLED, paths relative to
the source folder and to the package's root; a SOURCE that ends in / is a folder, taken
whole. A shipped file that states nothing, or states it twice, is an error.

  copyright.py SOURCE_FOLDER OUTPUT SOURCE=INSTALLED...
"""

import os
import re
import sys

from debian.copyright import Copyright

# Licences whose text Debian keeps in /usr/share/common-licenses, with the notice that
# goes before the reference to it.
COMMON_LICENSES = {
    "GPL-3.0-or-later": (
        "GPL-3",
        "This program is free software: you can redistribute it and/or modify it\n"
        "under the terms of the GNU General Public License as published by the Free\n"
        "Software Foundation, either version 3 of the License, or (at your option)\n"
        "any later version.\n\n"
        "On Debian systems, the complete text of the GNU General Public License\n"
        "version 3 can be found in /usr/share/common-licenses/GPL-3.",
    ),
    "CC0-1.0": (
        "CC0-1.0",
        "On Debian systems, the complete text of the Creative Commons CC0 1.0\n"
        "Universal licence can be found in /usr/share/common-licenses/CC0-1.0.",
    ),
}

HEADER_LICENSE = re.compile(r"SPDX-License-Identifier:\s*(.+?)\s*(?:-->|\*/)?\s*$", re.M)
HEADER_COPYRIGHT = re.compile(r"SPDX-FileCopyrightText:\s*(.+?)\s*(?:-->|\*/)?\s*$", re.M)


def shipped_files(source, rules):
    """(source path, installed path) of every shipped file, in the rules' order."""
    for rule in rules:
        origin, _, target = rule.partition("=")
        if not target:
            sys.exit(f"copyright: a rule is SOURCE=INSTALLED, not {rule}")
        if not origin.endswith("/"):
            yield origin, target
            continue
        for folder, subfolders, files in os.walk(os.path.join(source, origin)):
            subfolders.sort()
            for name in sorted(files):
                path = os.path.relpath(os.path.join(folder, name), source)
                yield path, target + path[len(origin):]


def header_of(path):
    """The copyright lines and licence of an SPDX header, or None."""
    try:
        with open(path, encoding="utf-8") as file:
            text = file.read(8192)
    except UnicodeDecodeError:
        return None
    licences = HEADER_LICENSE.findall(text)
    if not licences:
        return None
    return tuple(HEADER_COPYRIGHT.findall(text)), " AND ".join(licences), None


def statement(source, dep5, path):
    """(copyright lines, licence, comment) that the sources state for one file."""
    stated = []
    for holder in (os.path.join(source, path), os.path.join(source, path + ".license")):
        if os.path.exists(holder) and header_of(holder):
            stated.append(header_of(holder))
    paragraph = dep5.find_files_paragraph(path)
    if paragraph is not None:
        copyright_lines = tuple(line.strip() for line in paragraph.copyright.splitlines() if line.strip())
        stated.append((copyright_lines, paragraph.license.synopsis, paragraph.comment))
    if len(stated) != 1:
        how = "nothing" if not stated else "it both in a header and in .reuse/dep5"
        sys.exit(f"copyright: {path} is shipped, and the sources state {how} of its licence")
    if not stated[0][0]:
        sys.exit(f"copyright: {path} is shipped with no copyright line")
    return stated[0]


def field(name, value):
    """A field whose value goes on over lines: blank lines become ".", as DEP-5 wants."""
    lines = value.strip("\n").split("\n")
    # A value read from a DEP-5 file keeps the blank that began each of its lines.
    rest = [line[1:] if line.startswith(" ") else line for line in lines[1:]]
    rest = ["." if not line.strip() else line for line in rest]
    return "\n".join([f"{name}: {lines[0]}"] + [" " + line for line in rest])


def licence_text(source, licence):
    if licence in COMMON_LICENSES:
        return COMMON_LICENSES[licence][1]
    with open(os.path.join(source, "LICENSES", licence + ".txt"), encoding="utf-8") as file:
        return file.read()


def main(argv):
    if len(argv) < 4:
        sys.exit(__doc__)
    source, output, rules = argv[1], argv[2], argv[3:]
    with open(os.path.join(source, ".reuse", "dep5"), encoding="utf-8") as file:
        dep5 = Copyright(file, strict=True)
    header = dep5.header
    if not header.license or not header.copyright:
        sys.exit("copyright: the header of .reuse/dep5 names no project copyright or licence")
    project = (tuple(line.strip() for line in header.copyright.splitlines() if line.strip()),
               header.license.synopsis, None)

    groups = {}
    for path, installed in shipped_files(source, rules):
        stated = statement(source, dep5, path)
        if stated != project:
            groups.setdefault(stated, []).append(installed)

    paragraphs = ["\n".join(filter(None, [
        field("Format", header.format),
        field("Upstream-Name", header.upstream_name),
        field("Upstream-Contact", "\n".join(header.upstream_contact)),
        header.comment and field("Comment", header.comment),
    ]))]
    licences = [project[1]]
    for (copyright_lines, licence, comment), files in [(project, ["*"])] + list(groups.items()):
        paragraphs.append("\n".join(filter(None, [
            field("Files", "\n".join(files)),
            field("Copyright", "\n".join(copyright_lines)),
            field("License", licence),
            comment and field("Comment", comment),
        ])))
        for name in re.split(r"\s+(?:AND|OR|WITH)\s+", licence):
            if name not in licences:
                licences.append(name)
    for licence in licences:
        paragraphs.append(field("License", licence + "\n" + licence_text(source, licence)))
    with open(output, "w", encoding="utf-8") as file:
        file.write("\n\n".join(paragraphs) + "\n")


if __name__ == "__main__":
    main(sys.argv)
