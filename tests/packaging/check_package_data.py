#!/usr/bin/env python3
"""Fails when the data a package carries disagrees with VERSION or LICENSE.

usage: check_package_data.py VERSION LICENSE METAINFO CHANGELOG[.gz] COPYRIGHT

VERSION holds the release's version and date. The AppStream metadata's newest
release and the changelog's newest entry must name both; the licence of the
AppStream metadata, of LICENSE and of the machine-readable copyright file
must be the same.
"""
import email.utils
import gzip
import re
import sys
import xml.etree.ElementTree as ET


def read_text(path):
    opener = gzip.open if path.endswith(".gz") else open
    with opener(path, "rt", encoding="utf-8") as f:
        return f.read()


def newest_changelog_entry(text):
    """Version and date (YYYY-MM-DD) of the first entry of a Debian changelog."""
    header = re.match(r"(\S+) \(([^)]+)\) [^;]+; urgency=\w+\n", text)
    trailer = re.search(r"^ -- .+ <[^>]+>  (.+)$", text, re.MULTILINE)
    if not header or not trailer:
        return None, None
    when = email.utils.parsedate_to_datetime(trailer.group(1))
    return header.group(2), when.date().isoformat()


def dep5_licences(text):
    """The licence short names of the Files paragraphs of a DEP-5 copyright file."""
    if not text.startswith("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"):
        return None
    names = set()
    for paragraph in re.split(r"\n\s*\n", text):
        if re.search(r"^Files:", paragraph, re.MULTILINE):
            found = re.search(r"^License: *(\S+)", paragraph, re.MULTILINE)
            names.add(found.group(1) if found else "")
    return names


def main(version_path, license_path, metainfo_path, changelog_path, copyright_path):
    lines = read_text(version_path).split("\n")
    version, date = lines[0].strip(), lines[1].strip() if len(lines) > 1 else ""
    wrong = []

    component = ET.parse(metainfo_path).getroot()
    release = component.find("releases/release")
    if release is None:
        wrong.append("metainfo: no release")
    elif (release.get("version"), release.get("date")) != (version, date):
        wrong.append(f"metainfo: newest release {release.get('version')} of {release.get('date')}, "
                     f"VERSION says {version} of {date}")

    entry = newest_changelog_entry(read_text(changelog_path))
    if entry != (version, date):
        wrong.append(f"changelog: newest entry {entry[0]} of {entry[1]}, VERSION says {version} of {date}")

    declared = (component.findtext("project_license") or "").strip()
    spdx = re.search(r"^SPDX-License-Identifier: *(\S+)", read_text(license_path), re.MULTILINE)
    if not spdx or spdx.group(1) != declared:
        wrong.append(f"LICENSE: {spdx.group(1) if spdx else 'no SPDX-License-Identifier'}, "
                     f"metainfo declares {declared}")
    licences = dep5_licences(read_text(copyright_path))
    if licences is None:
        wrong.append("copyright: not in the machine-readable format")
    elif licences != {declared}:
        wrong.append(f"copyright: {', '.join(sorted(licences)) or 'no Files paragraph'}, "
                     f"metainfo declares {declared}")

    for line in wrong:
        print(line)
    return 1 if wrong else 0


if __name__ == "__main__":
    if len(sys.argv) != 6:
        sys.exit(__doc__.strip().split("\n\n")[1])
    sys.exit(main(*sys.argv[1:]))
