#!/usr/bin/env python3
"""Writes one reproducible release zip: the same inputs give the same bytes.

Every entry gets a fixed time stamp, fixed permissions and a fixed order, and
the compressor a fixed level, so nothing of the machine or the moment ends up
in the archive.

    package.py OUTPUT.zip NAME=PATH...
"""
import sys
import zipfile

FIXED_TIME = (2026, 1, 1, 0, 0, 0)


def write_zip(output, entries):
    with zipfile.ZipFile(output, "w") as archive:
        for name, path in entries:
            info = zipfile.ZipInfo(name, date_time=FIXED_TIME)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.create_system = 0  # MS-DOS: no Unix owner or mode bits
            info.external_attr = 0x20  # archive attribute only
            with open(path, "rb") as source:
                data = source.read()
            if name.endswith(".txt"):
                # Notepad before Windows 10 shows bare line feeds as one line.
                data = data.replace(b"\r\n", b"\n").replace(b"\n", b"\r\n")
            archive.writestr(info, data, compresslevel=9)


def main(argv):
    if len(argv) < 3:
        sys.exit(__doc__)
    entries = [tuple(arg.split("=", 1)) for arg in argv[2:]]
    write_zip(argv[1], entries)


if __name__ == "__main__":
    main(sys.argv)
