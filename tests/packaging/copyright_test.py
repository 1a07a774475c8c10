#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Sagomario developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The packages' copyright file says of every file what the sources say by the REUSE
rules, as the reuse tool itself reads them: each shipped file named by a rule
SOURCE=INSTALLED has the licence and copyright of its source, and every other file
that could be built into a program or installed, that is every file outside the
folders given after --never-shipped, is under the copyright file's "Files: *".

  copyright_test.py SOURCE_FOLDER COPYRIGHT_FILE SOURCE=INSTALLED... --never-shipped FOLDER/...
"""

import os
import re
import subprocess
import sys

from debian.copyright import Copyright


def reuse_statements(source):
    """{path: (licences, copyright lines)} for every file, from `reuse spdx`."""
    report = subprocess.run(["reuse", "--root", source, "spdx"], check=True,
                            capture_output=True, text=True).stdout
    statements = {}
    for block in report.split("\n\n"):
        name = re.search(r"^FileName: \./(.+)$", block, re.M)
        if not name:
            continue
        licences = frozenset(re.findall(r"^LicenseInfoInFile: (.+)$", block, re.M))
        text = re.search(r"^FileCopyrightText: <text>(.*?)</text>", block, re.M | re.S)
        lines = set()
        for line in (text.group(1).splitlines() if text else []):
            line = re.sub(r"^(SPDX-FileCopyrightText:|Copyright)\s*", "", line.strip())
            lines.add(line)
        statements[name.group(1)] = (licences, lines)
    return statements


def said(paragraph):
    licences = frozenset(re.split(r"\s+AND\s+", paragraph.license.synopsis))
    lines = {line.strip() for line in paragraph.copyright.splitlines() if line.strip()}
    return licences, lines


def main(argv):
    split = argv.index("--never-shipped")
    source, copyright_file, rules, never = argv[1], argv[2], argv[3:split], argv[split + 1:]
    with open(copyright_file, encoding="utf-8") as file:
        debian = Copyright(file, strict=True)
    statements = reuse_statements(source)
    faults = []

    shipped = set()
    for rule in rules:
        origin, target = rule.split("=", 1)
        sources = [path for path in statements if path == origin or
                   (origin.endswith("/") and path.startswith(origin))]
        if not sources:
            faults.append(f"{origin}: no such file in the sources")
        for path in sources:
            shipped.add(path)
            installed = target + path[len(origin):] if origin.endswith("/") else target
            paragraph = debian.find_files_paragraph(installed)
            if paragraph is None or paragraph.files == ("*",):
                faults.append(f"{installed}: no paragraph of its own in the copyright file")
            elif said(paragraph) != statements[path]:
                faults.append(f"{installed}: the copyright file says {said(paragraph)}, "
                              f"the sources say of {path} {statements[path]}")

    everything = debian.find_files_paragraph("usr/any/file")
    project_licences, project_lines = said(everything)
    for path, (licences, lines) in sorted(statements.items()):
        if path in shipped or any(path.startswith(folder) for folder in never):
            continue
        if licences != project_licences or not project_lines <= lines:
            faults.append(f"{path}: the sources say {licences} {lines}; the copyright file's "
                          f"\"Files: *\" says {project_licences} {project_lines}")

    for fault in faults:
        print(fault)
    print(f"{len(statements)} files, {len(shipped)} shipped with a paragraph of their own, "
          f"{len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
