#!/usr/bin/env python3
"""Reads what `snfsplit --list --json`, `--test --json` and `--list --salvage --json` print back with Python's json module,
strictly: every line one object of valid UTF-8 JSON with no NaN or repeated key, one line per
archive given and nothing else on stdout, each field one that snfsplit(1) documents and of its
type, names (a name that is not UTF-8 included) recovered byte for byte, and the fields
agreeing with one another.

    json_readback.py MANPAGE COMMAND...   (COMMAND: snfsplit, under an emulator where needed)
"""
import json
import os
import re
import struct
import subprocess
import sys
import tempfile

MAN, COMMAND = sys.argv[1], sys.argv[2:]
WINDOWS = COMMAND[-1].endswith(".exe")


def riff(chunks):
    return b"RIFF" + struct.pack("<I", 4 + len(chunks)) + b"WAVE" + chunks


def chunk(cid, body):
    return cid + struct.pack("<I", len(body)) + body + (b"\0" if len(body) % 2 else b"")


def fmt(tag=1, channels=1, rate=8000, bits=8, align=None, extra=b""):
    align = align if align is not None else channels * bits // 8
    return chunk(b"fmt ", struct.pack("<HHIIHH", tag, channels, rate, rate * align, align, bits)
                 + extra)


def archive(offsets, data):
    return struct.pack("<H", len(offsets)) + b"".join(struct.pack("<i", o) for o in offsets) + data


def packed(entries):
    at, offsets = 2 + 4 * len(entries), []
    for entry in entries:
        offsets.append(at)
        at += len(entry)
    return archive(offsets, b"".join(entries))


GOOD = riff(fmt() + chunk(b"data", b"\x80" * 8000))
STEREO = riff(fmt(1, 2, 44100, 16) + chunk(b"data", b"\0" * 4 * 441))
ADPCM = riff(fmt(0x11, 1, 22050, 4, 256, struct.pack("<HH", 2, 505)) +
             chunk(b"fact", struct.pack("<I", 1010)) + chunk(b"data", b"\0" * 512))
MP3 = riff(fmt(0x55, 1, 8000, 0, 1) + chunk(b"data", b"\0" * 100))


def documented_fields():
    """The field names under JSON OUTPUT in the man page, and the text of that section."""
    text = open(MAN, encoding="utf-8").read()
    section = text.split(".SH JSON OUTPUT", 1)[1].split("\n.SH ", 1)[0]
    names = set(re.findall(r"^\.TP\n\.B (\w+)$", section, re.M))
    return names, section.replace("\\-", "-")


def strict_line(line):
    """One line of stdout as JSON, refusing what a lenient reader would let through."""
    def no_constant(name):
        raise ValueError("not JSON: " + name)

    def no_repeats(pairs):
        keys = [k for k, _ in pairs]
        assert len(keys) == len(set(keys)), "a key twice: %r" % keys
        return dict(pairs)

    # Strict UTF-8: a stray byte fails here; json.loads refuses a raw control character.
    return json.loads(line.decode("utf-8"), parse_constant=no_constant,
                      object_pairs_hook=no_repeats)


def keys_of(value, into):
    if isinstance(value, dict):
        for key, inner in value.items():
            into.add(key)
            keys_of(inner, into)
    elif isinstance(value, list):
        for inner in value:
            keys_of(inner, into)


INT, STR, BOOL = (int,), (str,), (bool,)
TYPES = {
    "schema": INT, "archive": STR, "archive_hex": STR, "error": STR + (type(None),),
    "size": INT, "entry_count": INT, "entries": (list,), "entry": INT + (type(None),),
    "offset": INT, "length": INT, "readable": BOOL, "why": STR + (type(None),),
    "sound": (dict, type(None)), "format": STR, "format_tag": INT, "rate": INT,
    "channels": INT, "bits": INT + (type(None),), "frames": INT + (type(None),),
    "seconds": (int, float, type(None)), "sounds": INT, "not_sounds": INT,
    "problems": (list,), "code": STR, "words": STR,
    "clips": (list,), "clip": INT, "claimed": INT, "cut_short": BOOL, "size_unknown": BOOL, "gaps": (list,),
    "stopped_at": INT,
}


def check_types(value):
    if isinstance(value, dict):
        for key, inner in value.items():
            allowed = TYPES[key]
            # bool is an int to Python: an int field must not be true or false.
            assert isinstance(inner, allowed) and not (
                isinstance(inner, bool) and bool not in allowed), (key, inner)
            check_types(inner)
    elif isinstance(value, list):
        for inner in value:
            check_types(inner)


def check_salvage(obj):
    """Clips and gaps lie back to back from the first byte to the last, or to where the
    listing stopped at the most clips an archive holds, in file order."""
    spans = sorted([(c["offset"], c["length"]) for c in obj["clips"]] +
                   [(g["offset"], g["length"]) for g in obj["gaps"]])
    at = 0
    for offset, length in spans:
        assert offset == at and length > 0, (spans[:10], obj["archive"])
        at += length
    assert at == obj.get("stopped_at", obj["size"]), (at, obj["size"])
    assert len(obj["clips"]) == 65535 if "stopped_at" in obj else len(obj["clips"]) < 65536
    assert [c["clip"] for c in obj["clips"]] == list(range(1, len(obj["clips"]) + 1))
    for clip in obj["clips"]:
        assert clip["cut_short"] == (clip["length"] < clip["claimed"]), clip


def check_archive(obj, path, testing, salvaging):
    assert obj["schema"] == 1
    name = bytes.fromhex(obj["archive_hex"]) if "archive_hex" in obj else obj["archive"].encode()
    assert name == os.fsencode(path), (name, path)
    assert ("archive_hex" in obj) == (not _is_utf8(os.fsencode(path)))
    if obj["error"] is not None:
        assert set(obj) <= {"schema", "archive", "archive_hex", "error"}, obj
        return True
    if salvaging:
        check_salvage(obj)
        return False
    entries = obj["entries"]
    assert len(entries) == obj["entry_count"]
    assert [e["entry"] for e in entries] == list(range(1, len(entries) + 1))
    for e in entries:
        assert (e["why"] is None) == e["readable"], e
        sound = e["sound"]
        if sound and sound["frames"] is not None and sound["seconds"] is not None:
            assert abs(sound["frames"] / sound["rate"] - sound["seconds"]) < 1e-9, sound
    if not testing:
        return False
    assert obj["sounds"] + obj["not_sounds"] <= obj["entry_count"]
    for problem in obj["problems"]:
        assert problem["entry"] is None or 1 <= problem["entry"] <= obj["entry_count"]
        assert re.fullmatch(r"[a-z0-9]+(-[a-z0-9]+)*", problem["code"]), problem
        assert problem["code"] in SECTION, "code not in the man page: " + problem["code"]
    return bool(obj["problems"])


def _is_utf8(raw):
    try:
        raw.decode("utf-8")
        return True
    except UnicodeDecodeError:
        return False


FIELDS, SECTION = documented_fields()

with tempfile.TemporaryDirectory() as work:
    files = {
        "clean.snf": packed([GOOD, STEREO, ADPCM, MP3, b"opaque bytes", b""]),
        # a gap after the table, an entry cut short, then one past the end and one negative
        "damaged.snf": archive([13, 13 + len(GOOD), 10 ** 6, 5], b"gap" + GOOD + GOOD[:40]),
        "empty.snf": b"",
        "one byte.snf": b"\x03",
        # one more clip than an archive holds, of the smallest kind: a header alone
        "many clips.snf": riff(b"") * 65536 + b"more",
        # C1 controls: a line break to str.splitlines(), a terminal's CSI
        "next\u0085line \u009b2J.snf": packed([GOOD]),
    }
    if not WINDOWS:  # names Windows cannot hold
        files["new\nline \"quoted\".snf"] = packed([GOOD])
        files[b"stray \xff byte.snf"] = packed([GOOD])
    paths = []
    for name, data in files.items():
        path = os.path.join(os.fsencode(work), os.fsencode(name))
        with open(path, "wb") as out:
            out.write(data)
        paths.append(path)
    paths.append(os.path.join(os.fsencode(work), b"missing.snf"))

    seen = set()
    for options, testing, salvaging in ((["--list", "--json"], False, False),
                                        (["--test", "--json"], True, False),
                                        (["--list", "--salvage", "--json"], False, True)):
        run = subprocess.run(COMMAND + options + paths, capture_output=True)
        lines = run.stdout.split(b"\n")
        assert lines[-1] == b"", "stdout does not end in a whole line"
        lines = lines[:-1]
        assert len(lines) == len(paths), "%d lines for %d archives" % (len(lines), len(paths))
        # A reader that splits text lines on every Unicode line break finds the same lines.
        assert run.stdout.decode("utf-8", "replace").splitlines() == [
            line.decode("utf-8", "replace") for line in lines], "a line break inside a line"
        failed = False
        for line, path in zip(lines, paths):
            obj = strict_line(line)
            check_types(obj)
            keys_of(obj, seen)
            failed |= check_archive(obj, os.fsdecode(path), testing, salvaging)
        assert run.returncode == 1, run.returncode  # the missing archive, at least
        assert failed or not testing

    undocumented = seen - FIELDS
    unused = FIELDS - seen
    assert not undocumented, "fields snfsplit(1) does not document: %s" % sorted(undocumented)
    assert not unused or unused == {"archive_hex"} and WINDOWS, \
        "documented fields never seen: %s" % sorted(unused)

print("json_readback: every line reads back as documented")
