#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Sagomario developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Turns the list of releases (packaging/releases) into the Debian changelog or the
<releases> element of the AppStream description.

  releases.py changelog RELEASES OUTPUT PACKAGE MAINTAINER
  releases.py metainfo RELEASES OUTPUT TEMPLATE [NAME=VALUE...]

metainfo writes TEMPLATE with @RELEASES@ replaced by the element and each @NAME@ by
its VALUE.
"""

import datetime
import email.utils
import re
import sys
from xml.sax.saxutils import escape

RELEASE = re.compile(r"^(\d+(?:\.\d+)*) (\d{4}-\d{2}-\d{2})$")


class Release:
    def __init__(self, version, date):
        self.version = version
        self.date = date
        self.items = []


def fail(path, number, message):
    sys.exit(f"{path}:{number}: {message}")


def read_releases(path):
    releases = []
    with open(path, encoding="utf-8") as file:
        for number, line in enumerate(file, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            match = RELEASE.match(line)
            if match:
                try:
                    date = datetime.date.fromisoformat(match.group(2))
                except ValueError:
                    fail(path, number, f"no such date: {match.group(2)}")
                releases.append(Release(match.group(1), date))
            elif line.startswith("* ") and releases:
                releases[-1].items.append([line[2:]])
            elif line.startswith("  ") and releases and releases[-1].items:
                releases[-1].items[-1].append(line.strip())
            else:
                fail(path, number, "neither a release, an item nor an item's continuation")
    if not releases:
        sys.exit(f"{path}: no release")
    for release in releases:
        if not release.items:
            sys.exit(f"{path}: release {release.version} says nothing of what changed")
    return releases


def changelog(releases, package, maintainer):
    entries = []
    for release in releases:
        noon = datetime.datetime.combine(release.date, datetime.time(12), datetime.timezone.utc)
        lines = [f"{package} ({release.version}) unstable; urgency=medium", ""]
        for item in release.items:
            lines.append("  * " + item[0])
            lines += ["    " + more for more in item[1:]]
        lines += ["", f" -- {maintainer}  {email.utils.format_datetime(noon)}", ""]
        entries.append("\n".join(lines))
    return "\n".join(entries)


def metainfo_releases(releases):
    lines = ["<releases>"]
    for release in releases:
        lines.append(f'    <release version="{release.version}" date="{release.date.isoformat()}">')
        lines.append("      <description>")
        lines.append("        <ul>")
        for item in release.items:
            lines.append(f"          <li>{escape(' '.join(item))}</li>")
        lines += ["        </ul>", "      </description>", "    </release>"]
    lines.append("  </releases>")
    return "\n".join(lines)


def main(argv):
    if len(argv) < 4 or argv[1] not in ("changelog", "metainfo"):
        sys.exit(__doc__)
    releases = read_releases(argv[2])
    if argv[1] == "changelog":
        text = changelog(releases, argv[4], argv[5])
    else:
        with open(argv[4], encoding="utf-8") as file:
            text = file.read().replace("@RELEASES@", metainfo_releases(releases))
        for setting in argv[5:]:
            name, value = setting.split("=", 1)
            text = text.replace(f"@{name}@", escape(value))
    with open(argv[3], "w", encoding="utf-8") as file:
        file.write(text)


if __name__ == "__main__":
    main(sys.argv)
