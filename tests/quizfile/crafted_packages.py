#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Sagomario developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The sample quiz in each layout a package may have, and packages nobody should trust,
made here with Python's zipfile and a few bytes changed where zipfile would not lie,
each handed to sagomario-check as an author hands one. The sample must check as its
folder does, its findings naming the files as the archive holds them; each of the others
must be refused with its own message, never crash, leave its private folder gone and
write nothing anywhere else. With --table it prints what each cost the program (CPU
seconds and peak memory, the latter also above what a sound package costs)."""

import io
import warnings
import os
import struct
import subprocess
import sys
import tempfile
import zipfile
import zlib

CATALOGUE = b"gatto.jpg\r\nGatto\r\nCane\r\nTopo\r\nGatto\r\n"
PICTURE = b"\xff\xd8\xff\xe0" + bytes(3000)


def zip_of(entries, compression=zipfile.ZIP_DEFLATED, **options):
    """entries: (name or ZipInfo, bytes) pairs."""
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", compression, **options) as z:
        for name, data in entries:
            z.writestr(name, data)
    return out.getvalue()


def quiz(*more):
    return [("Config/Config.txt", CATALOGUE), ("Config/gatto.jpg", PICTURE)] + list(more)


def unix_entry(name, mode):
    info = zipfile.ZipInfo(name)
    info.create_system = 3
    info.external_attr = mode << 16
    return info


def patched(data, signature, offset, fmt, value, which=0):
    """The bytes with a field of the which-th record of that signature set to value."""
    at = -1
    for _ in range(which + 1):
        at = data.index(signature, at + 1)
    data = bytearray(data)
    struct.pack_into(fmt, data, at + offset, value)
    return bytes(data)


LOCAL, CENTRAL = b"PK\x03\x04", b"PK\x01\x02"


def both_headers(data, local_offset, central_offset, fmt, value, which=0):
    data = patched(data, LOCAL, local_offset, fmt, value, which)
    return patched(data, CENTRAL, central_offset, fmt, value, which)


def zip64_sizes(size):
    """A ZIP64 entry whose extra fields claim another unpacked size, in both headers."""
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("Config/Config.txt", CATALOGUE)
        with z.open("Config/gatto.jpg", "w", force_zip64=True) as entry:
            entry.write(PICTURE)
    data = bytearray(out.getvalue())
    # Where the header's own sizes are all ones, as ZIP64 writers leave them, the extra
    # field's count; some versions of zipfile write them both.
    local = data.index(LOCAL, data.index(LOCAL) + 1)
    struct.pack_into("<II", data, local + 18, 0xFFFFFFFF, 0xFFFFFFFF)
    for signature, fixed, extra_at in ((LOCAL, 30, 28), (CENTRAL, 46, 30)):
        at = data.index(signature, data.index(signature) + 1)
        name_length, extra_length = struct.unpack_from("<HH", data, at + extra_at - 2)
        extra = at + fixed + name_length
        while extra < at + fixed + name_length + extra_length:
            tag, length = struct.unpack_from("<HH", data, extra)
            if tag == 1:  # the unpacked size comes first
                struct.pack_into("<Q", data, extra + 4, size)
            extra += 4 + length
    return bytes(data)


def many_entries(count):
    return zip_of(quiz(*[("Config/f%d.txt" % i, b"") for i in range(count)]))


def cp437_catalogue():
    # zipfile marks any name outside ASCII as UTF-8; Windows writes code page 437 unmarked.
    info = zipfile.ZipInfo("Config/Config.txt")
    return zip_of(quiz((info, CATALOGUE)))


def cases():
    bomb = bytes(200 << 20)
    nested = zip_of(quiz())
    good = zip_of(quiz())
    yield "sound", good, None
    yield "name climbing out", zip_of(quiz(("../fuori.txt", b"x"))), "\u00ab../fuori.txt\u00bb esce dalla cartella del quiz"
    yield "absolute name", zip_of(quiz(("/tmp/fuori.txt", b"x"))), "\u00ab/tmp/fuori.txt\u00bb \u00e8 un percorso assoluto"
    yield "drive letter", zip_of(quiz(("C:fuori.txt", b"x"))), "\u00abC:fuori.txt\u00bb nomina un disco"
    # libarchive reads a backslash as Windows does, as a separator: then the name climbs out.
    yield "backslashes", zip_of(quiz(("Config\\..\\..\\fuori.txt", b"x"))), \
        "\u00abConfig/../../fuori.txt\u00bb esce dalla cartella del quiz"
    yield "backslashes, UTF-8", zip_of(quiz(("Config\\..\\..\\fuor\u00ec.txt", b"x"))), \
        "esce dalla cartella del quiz"
    yield "backslash at the start", zip_of(quiz(("\\tmp\\fuori.txt", b"x"))), "\u00e8 un percorso assoluto"
    yield "symbolic link", zip_of(quiz((unix_entry("Config/link.jpg", 0o120777), b"/etc/passwd"))), \
        "\u00abConfig/link.jpg\u00bb \u00e8 un collegamento simbolico"
    yield "device", zip_of(quiz((unix_entry("Config/disco", 0o060644), b""))), \
        "\u00abConfig/disco\u00bb \u00e8 un dispositivo, non un file"
    # A FIFO is read by libarchive as an empty file, and written as one.
    yield "socket", zip_of(quiz((unix_entry("Config/presa", 0o140644), b""))), \
        "\u00abConfig/presa\u00bb \u00e8 un dispositivo, non un file"
    yield "one name twice", zip_of(quiz(("Config/gatto.jpg", PICTURE))), "\u00abConfig/gatto.jpg\u00bb c'\u00e8 due volte"
    yield "names equal but for case", zip_of(quiz(("Config/GATTO.JPG", PICTURE))), \
        "\u00abConfig/gatto.jpg\u00bb e \u00abConfig/GATTO.JPG\u00bb differiscono solo per maiuscole e minuscole"
    yield "file and folder of one name", zip_of(quiz(("Config/gatto.jpg/x", b"x"))), \
        "\u00abConfig/gatto.jpg\u00bb \u00e8 sia un file sia una cartella"
    yield "1001 entries", many_entries(999), "contiene pi\u00f9 di 1000 file"
    yield "100000 entries", many_entries(100000), "contiene pi\u00f9 di 1000 file"
    yield "1.5 GB declared", both_headers(zip_of(quiz(), compression=zipfile.ZIP_STORED), 22, 24, "<I", 1536 << 20, 1), \
        "estratto occuperebbe pi\u00f9 di 1 GB"
    yield "two entries of 600 MB declared", both_headers(both_headers(
        zip_of(quiz(), compression=zipfile.ZIP_STORED), 22, 24, "<I", 600 << 20, 0), 22, 24, "<I", 600 << 20, 1), \
        "estratto occuperebbe pi\u00f9 di 1 GB"
    yield "ZIP bomb, 200 MB of zeros", zip_of(quiz(("Config/bomba.wav", bomb))), \
        "\u00abConfig/bomba.wav\u00bb si espande pi\u00f9 di 1000 volte"
    yield "ZIP bomb declaring 1 KB", both_headers(zip_of(quiz(("Config/bomba.wav", bomb))), 22, 24, "<I", 1024, 2), \
        "\u00abConfig/bomba.wav\u00bb \u00e8 pi\u00f9 lungo di quanto dice l'archivio"
    yield "catalogue over 1 MB", zip_of([("Config/Config.txt", CATALOGUE * 30000)]), \
        "il catalogo \u00abConfig/Config.txt\u00bb supera 1 MB"
    yield "encrypted entry", both_headers(good, 6, 8, "<H", 1, 1), "\u00abConfig/gatto.jpg\u00bb \u00e8 cifrato"
    yield "truncated", good[: len(good) // 2], "l'archivio \u00e8 rovinato o incompleto"
    yield "wrong CRC", both_headers(good, 14, 16, "<I", 0x12345678, 1), "l'archivio \u00e8 rovinato o incompleto"
    yield "sizes lying short", both_headers(good, 22, 24, "<I", 10, 1), "\u00abConfig/gatto.jpg\u00bb non si legge per intero"
    yield "sizes lying long", both_headers(good, 22, 24, "<I", 100000, 1), "\u00abConfig/gatto.jpg\u00bb non si legge per intero"
    yield "ZIP64 size of 2^62", zip64_sizes(1 << 62), "estratto occuperebbe pi\u00f9 di 1 GB"
    yield "ZIP64 size lying short", zip64_sizes(10), "\u00abConfig/gatto.jpg\u00bb non si legge per intero"
    yield "archive named inside", zip_of(quiz(("Config/altro.sagomario", b"nessun archivio"))), \
        "\u00abConfig/altro.sagomario\u00bb \u00e8 a sua volta un archivio, che non si apre"
    yield "archive hidden inside", zip_of(quiz(("Config/cane.jpg", nested))), \
        "\u00abConfig/cane.jpg\u00bb \u00e8 a sua volta un archivio, che non si apre"
    yield "no archive", PICTURE, "non \u00e8 un archivio ZIP"
    yield "empty file", b"", "non \u00e8 un archivio ZIP"
    yield "no quiz inside", zip_of([("Leggimi.txt", b"ciao")]), "non contiene un quiz"


def sample_files(data):
    """The sample quiz's Config folder: its files by name under it, with their bytes."""
    config = os.path.join(data, "Config")
    files = {}
    for root, _, names in os.walk(config):
        for name in names:
            path = os.path.join(root, name)
            with open(path, "rb") as f:
                files[os.path.relpath(path, config)] = f.read()
    return files


def cp437_zip(entries):
    """As Windows writes a ZIP: names in code page 437, without the UTF-8 mark."""
    encode = zipfile.ZipInfo._encodeFilenameFlags
    zipfile.ZipInfo._encodeFilenameFlags = lambda self: (self.filename.encode("cp437"), self.flag_bits)
    try:
        return zip_of(entries)
    finally:
        zipfile.ZipInfo._encodeFilenameFlags = encode


def layouts(data):
    """The sample quiz in each layout: checked as the folder is, its findings naming the
    files as the archive holds them."""
    files = sample_files(data)
    yield "Config at the root", zip_of([("Config/" + n, b) for n, b in sorted(files.items())]), \
        "avviso: Config/Config.txt:16: domanda 4"
    yield "Config in one top folder, UTF-8", zip_of([("Quiz citt\u00e0/Config/" + n, b) for n, b in sorted(files.items())]), \
        "avviso: Quiz citt\u00e0/Config/Config.txt:16: domanda 4"
    # The coffee's picture under a name that only code page 437 spells, as the catalogue's
    # Windows-1252 names it.
    renamed = dict(files)
    renamed["caff\u00e8.jpg"] = renamed.pop("caffe.jpg")
    renamed["Config.txt"] = renamed["Config.txt"].replace(b"caffe.jpg", b"caff\xe8.jpg")
    yield "Config's content at the root, code page 437", cp437_zip(sorted(renamed.items())), \
        "avviso: Config.txt:16: domanda 4"


def measured(check, package, work):
    """The run, and its child's CPU time and peak resident memory."""
    runtime = os.path.join(work, "runtime")
    os.makedirs(runtime, mode=0o700)
    here = os.path.join(work, "here")
    os.makedirs(here)
    env = dict(os.environ, XDG_RUNTIME_DIR=runtime)
    out_path, err_path = os.path.join(work, "out"), os.path.join(work, "err")
    # A child's peak memory counts from before its exec, when it was a copy of this
    # script; time(1) tells the program's own.
    cost_path = os.path.join(work, "cost")
    timed = ["/usr/bin/time", "-f", "%U %S %M", "-o", cost_path] if os.access("/usr/bin/time", os.X_OK) else []
    with open(out_path, "wb") as out, open(err_path, "wb") as err:
        child = subprocess.Popen(timed + [check, package], cwd=here, env=env, stdout=out, stderr=err)
        _, wait_status, usage = os.wait4(child.pid, 0)
        child.returncode = os.waitstatus_to_exitcode(wait_status)
    cpu, peak = usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024
    if timed:
        with open(cost_path) as cost:
            user, system, kilobytes = cost.read().split()[-3:]
        cpu, peak = float(user) + float(system), int(kilobytes) / 1024
        os.remove(cost_path)
    with open(out_path, encoding="utf-8") as out, open(err_path, encoding="utf-8", errors="replace") as err:
        text, errors = out.read(), err.read()
    for name in ("out", "err"):
        os.remove(os.path.join(work, name))
    return child.returncode, text, errors, runtime, here, cpu, peak


def main():
    warnings.simplefilter("ignore")  # zipfile warns of the duplicates it is asked for
    check, sample = sys.argv[1], sys.argv[2]
    table = "--table" in sys.argv[3:]
    failures = []
    rows = []
    base_memory = None
    for name, data, message in list(layouts(sample)) + list(cases()):
        with tempfile.TemporaryDirectory(prefix="sagomario-crafted-") as work:
            package = os.path.join(work, "quiz.sagomario")
            with open(package, "wb") as f:
                f.write(data)
            status, out, err, runtime, here, cpu, peak = measured(check, package, work)
            first = out.splitlines()[0] if out else ""
            if message is None:
                base_memory = peak
                ok = "il quiz non si apre" not in out and "ERROR: " not in err
            elif message.startswith("avviso: "):
                ok = status == 0 and out.splitlines() == [message + first[len(message):], "0 errori, 1 avviso"] \
                    and first.startswith(message)
            else:
                ok = (status == 1 and first.startswith("errore: %s: il quiz non si apre: " % package)
                      and message in first and "ERROR: " not in err and "runtime error" not in err)
            left = os.listdir(runtime) + os.listdir(here)
            around = sorted(set(os.listdir(work)) - {"quiz.sagomario", "runtime", "here"})
            if left or around or os.path.exists("/tmp/fuori.txt"):
                ok = False
                first += " [left behind: %s]" % (left + around)
            if not ok:
                failures.append("%s: status %d, %r\n%s" % (name, status, first, err[-2000:]))
            rows.append((name, len(data), cpu, peak, first.split(": il quiz non si apre: ")[-1]))
    if table:
        print("| package | bytes | CPU s | peak MB | above sound MB | message |")
        print("|---|---:|---:|---:|---:|---|")
        for name, size, cpu, peak, text in rows:
            above = peak - base_memory if base_memory else 0
            print("| %s | %d | %.2f | %.0f | %.0f | %s |" % (name, size, cpu, peak, above, text))
    for failure in failures:
        print("FAILED", failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
