#!/usr/bin/env python3
"""Sounds as sox, ffmpeg and libsndfile write them, made here and now: every encoding each
writes into WAV, RF64 and Wave64, files written to a pipe, metadata chunks, from one frame to a
few seconds. Packed with snfjoin, they are read back by snfsplit --list --json and compared
with ffprobe and sndfile-info; --test finds no problem in a well-formed file and says
size-unknown of each written to a pipe; --salvage of the archive with its head zeroed gives
back every clip byte for byte. Prints the table of what each says.

Where the references disagree, one rules, named in REFERENCE below: sndfile-info for the
frames of the formats libsndfile decodes (it counts a block format's frames from its blocks
and its fact chunk as snfsplit does), ffprobe for the rest (its duration_ts where it has one);
formats counted only from a byte rate are compared by their seconds, to a tolerance, as any
two readers estimate them differently.

    real_tools.py SNFSPLIT SNFJOIN
"""
import concurrent.futures
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

SNFSPLIT, SNFJOIN = sys.argv[1:3]
# CMake runs tests with whatever environment it had; these tools must not depend on it.
ENV = dict(os.environ, LC_ALL="C", TZ="UTC")

# Sources: (name, sox arguments after the output's format). One frame, and a few seconds.
SOURCES = {
    "one": ["-r", "8000", "-c", "1", "-b", "16", "{out}", "synth", "0.000125", "sine", "440"],
    "mono": ["-r", "22050", "-c", "1", "-b", "16", "{out}", "synth", "0.7", "sine", "440"],
    "stereo": ["-r", "44100", "-c", "2", "-b", "16", "{out}", "synth", "2.5", "sine", "440",
               "sine", "660"],
    "broadcast": ["-r", "48000", "-c", "2", "-b", "24", "{out}", "synth", "1.3", "pinknoise"],
}

# (name, source, command, whether it writes to standard output). "{in}" and "{out}" are put in.
FF = ["ffmpeg", "-nostdin", "-v", "error", "-y", "-i", "{in}"]
CASES = []


def ffmpeg(name, src, *args, pipe=False, container="wav"):
    out = ["-f", container, "pipe:1"] if pipe else ["-f", container, "{out}"]
    CASES.append((name, src, FF + list(args) + out, pipe))


for codec, extra in [("pcm_u8", []), ("pcm_s16le", []), ("pcm_s24le", []), ("pcm_s32le", []),
                     ("pcm_s64le", []), ("pcm_f32le", []), ("pcm_f64le", []), ("pcm_alaw", []),
                     ("pcm_mulaw", []), ("adpcm_ima_wav", []), ("adpcm_ms", []),
                     ("adpcm_g726", ["-ar", "8000", "-ac", "1"]), ("adpcm_yamaha", []),
                     ("g722", ["-ar", "16000", "-ac", "1"]),
                     ("libgsm_ms", ["-ar", "8000", "-ac", "1"]), ("libmp3lame", []),
                     ("mp2", []), ("ac3", []), ("wmav1", []), ("wmav2", []), ("flac", []),
                     ("aac", [])]:
    ffmpeg("ffmpeg-" + codec, "stereo", "-c:a", codec, *extra)
for codec in ["pcm_s16le", "pcm_f32le", "adpcm_ima_wav", "adpcm_ms", "libmp3lame"]:
    ffmpeg("ffmpeg-pipe-" + codec, "mono", "-c:a", codec, pipe=True)
for codec in ["pcm_s16le", "pcm_s24le", "pcm_f64le", "pcm_mulaw", "adpcm_ima_wav"]:
    ffmpeg("ffmpeg-w64-" + codec, "mono", "-c:a", codec, container="w64")
for codec in ["pcm_s16le", "pcm_f32le", "pcm_alaw"]:
    ffmpeg("ffmpeg-rf64-" + codec, "stereo", "-c:a", codec, "-rf64", "always")
ffmpeg("ffmpeg-pipe-w64", "mono", "-c:a", "pcm_s16le", pipe=True, container="w64")
ffmpeg("ffmpeg-pipe-rf64", "mono", "-c:a", "pcm_s16le", "-rf64", "always", pipe=True)
ffmpeg("ffmpeg-one-frame", "one", "-c:a", "pcm_s16le")
ffmpeg("ffmpeg-bext-list", "broadcast", "-c:a", "pcm_s24le", "-write_bext", "1",
       "-metadata", "title=Take 4", "-metadata", "artist=Nobody", "-metadata",
       "comment=" + "x" * 900)

SOX_ENCODINGS = [("u8", ["-e", "unsigned-integer", "-b", "8"]),
                 ("s16", ["-e", "signed-integer", "-b", "16"]),
                 ("s24", ["-e", "signed-integer", "-b", "24"]),
                 ("s32", ["-e", "signed-integer", "-b", "32"]),
                 ("f32", ["-e", "floating-point", "-b", "32"]),
                 ("f64", ["-e", "floating-point", "-b", "64"]),
                 ("ulaw", ["-e", "u-law"]), ("alaw", ["-e", "a-law"]),
                 ("ima", ["-e", "ima-adpcm"]), ("ms", ["-e", "ms-adpcm"]),
                 ("gsm", ["-e", "gsm-full-rate", "-r", "8000", "-c", "1"])]
for enc, args in SOX_ENCODINGS:
    CASES.append(("sox-" + enc, "stereo", ["sox", "{in}", "-t", "wav"] + args + ["{out}"], False))
for enc, args in SOX_ENCODINGS[:8]:
    CASES.append(("sox-w64-" + enc, "mono", ["sox", "{in}", "-t", "w64"] + args + ["{out}"],
                  False))
# sox on a pipe: an input of no known length leaves the sizes near 2 GiB.
for enc, args in [SOX_ENCODINGS[1], SOX_ENCODINGS[8], SOX_ENCODINGS[10]]:
    CASES.append(("sox-pipe-" + enc, "/dev/zero",
                  ["sox", "-t", "raw", "-r", "8000", "-e", "signed", "-b", "16", "-c", "1",
                   "/dev/zero", "-t", "wav"] + args + ["-", "trim", "0", "0.3"], True))
CASES.append(("sox-comment", "mono",
              ["sox", "{in}", "--comment", "made for the test", "-t", "wav", "{out}"], False))
CASES.append(("sox-one-frame", "one", ["sox", "{in}", "-t", "wav", "{out}"], False))

for enc in ["pcmu8", "pcm16", "pcm24", "pcm32", "float32", "float64", "ulaw", "alaw",
            "ima-adpcm", "ms-adpcm", "gsm610"]:
    src = "mono" if enc == "gsm610" else "stereo"
    CASES.append(("sndfile-" + enc, src, ["sndfile-convert", "-" + enc, "{in}", "{out}"], False))
for enc in ["pcm16", "pcm24", "float32", "ulaw"]:
    CASES.append(("sndfile-rf64-" + enc, "stereo",
                  ["sndfile-convert", "-" + enc, "{in}", "{out}.rf64"], False))
for enc in ["pcm16", "float64", "alaw", "ima-adpcm", "ms-adpcm", "gsm610"]:
    CASES.append(("sndfile-w64-" + enc, "mono",
                  ["sndfile-convert", "-" + enc, "{in}", "{out}.w64"], False))
CASES.append(("sndfile-one-frame", "one", ["sndfile-convert", "-ima-adpcm", "{in}", "{out}"],
              False))

# PCM, IEEE float, A-law, mu-law: frames from the data's size, as both references count them.
PCM_TAGS = {0x0001, 0x0003, 0x0006, 0x0007}
# Block formats: MS ADPCM, IMA ADPCM, GSM 6.10.
BLOCK_TAGS = {0x0002, 0x0011, 0x0031}
# What the tools write that a head alone cannot tell, or that is wrong: the clip's name, what
# --test says of it beyond size-unknown for a file written to a pipe, and whether it has a
# length, each with why.
EXPECTED_PROBLEMS = {
    # libsndfile's stereo IMA ADPCM: a fact count of half the frames its blocks hold.
    "sndfile-ima-adpcm": ["fact-mismatch"],
}
NO_LENGTH = {
    # No fact chunk and a byte rate of 0: only decoding the MPEG frames tells the length.
    "ffmpeg-pipe-libmp3lame",
}


def reference_frames(name, sound, ff, sf):
    """The frames the ruling reference gives, and its name; None where no reference counts
    them from the head: the formats that only a decoder counts have their seconds compared
    with ffprobe's."""
    if sound["format_tag"] not in PCM_TAGS | BLOCK_TAGS or not sf:
        return None, "ffprobe seconds"
    if sf["frames"] == 0 and ff and ff["frames"]:
        # sndfile-info takes the zero ds64 sizes of RF64 from a pipe for no samples.
        return ff["frames"], "ffprobe"
    if (sound["format_tag"] in BLOCK_TAGS and sf["fact"] is not None and ff and
            ff["frames"] == sf["fact"] and "pipe" not in name):
        # sndfile-info counts the last block whole, even a part of one; the fact count, which
        # ffprobe takes, is the exact one. Unless the blocks hold more than a block's frames
        # more (libsndfile's own stereo IMA ADPCM), or the sizes were never filled in (a
        # pipe's fact is as unknown as they are): then sndfile-info's blocks rule.
        if sf["fact"] >= sf["frames"] - 2 * sf["per_block"]:
            return sf["fact"], "fact (ffprobe)"
    return sf["frames"], "sndfile-info"


def run(args):
    done = subprocess.run(args, env=ENV, capture_output=True)
    if done.returncode != 0:
        raise SystemExit("%s: status %d: %s" % (" ".join(args), done.returncode,
                                                 done.stderr.decode(errors="replace")))
    return done


def make(work, case):
    name, src, command, pipe = case
    out = os.path.join(work, name + ".wav")
    src = src if src.startswith("/") else os.path.join(work, "src-" + src + ".wav")
    args = [a.replace("{in}", src).replace("{out}", out) for a in command]
    if pipe:
        # A real pipe: standard output redirected to a file could be sought back in.
        with open(out, "wb") as f:
            f.write(run(args).stdout)
    else:
        run(args)
        # sndfile-convert picks the container by the name: RF64 and Wave64 named as such.
        for ext in (".rf64", ".w64"):
            if os.path.exists(out + ext):
                os.rename(out + ext, out)
    return name, out


def ffprobe(path):
    done = subprocess.run(["ffprobe", "-v", "error", "-of", "json", "-show_streams", path],
                          env=ENV, capture_output=True)
    if done.returncode != 0:
        return None  # ffprobe itself cannot read what ffmpeg wrote to a pipe as Wave64
    stream = json.loads(done.stdout)["streams"][0]
    return {"tag": int(stream.get("codec_tag", "0x0"), 16), "rate": int(stream["sample_rate"]),
            "channels": stream["channels"], "frames": stream.get("duration_ts"),
            "seconds": float(stream["duration"]) if "duration" in stream else None}


def sndfile_info(path):
    done = subprocess.run(["sndfile-info", path], env=ENV, capture_output=True, text=True)
    frames = re.search(r"^Frames\s*:\s*(\d+)", done.stdout, re.M)
    rate = re.search(r"^Sample Rate\s*:\s*(\d+)", done.stdout, re.M)
    if not frames or not rate:
        return None  # a format libsndfile does not read
    fact = re.search(r"^fact\s*:.*\n\s*frames\s*:\s*(\d+)", done.stdout, re.M)
    per_block = re.search(r"^\s*Samples/Block\s*:\s*(\d+)", done.stdout, re.M)
    return {"frames": int(frames.group(1)), "rate": int(rate.group(1)),
            "fact": int(fact.group(1)) if fact else None,
            "per_block": int(per_block.group(1)) if per_block else 320}


def main():
    work = tempfile.mkdtemp(prefix="snf-real-tools-")
    try:
        return check(work)
    finally:
        shutil.rmtree(work)


def check(work):
    for name, args in SOURCES.items():
        run(["sox", "-n"] + [a.replace("{out}", os.path.join(work, "src-" + name + ".wav"))
                             for a in args])
    with concurrent.futures.ThreadPoolExecutor(4) as pool:
        made = list(pool.map(lambda case: make(work, case), CASES))
        probed = list(pool.map(lambda m: (ffprobe(m[1]), sndfile_info(m[1])), made))

    clips = os.path.join(work, "clips")
    os.mkdir(clips)
    for k, (name, path) in enumerate(made, 1):
        os.link(path, os.path.join(clips, "%03d-%s.wav" % (k, name)))
    archive = os.path.join(work, "corpus.snf")
    run([SNFJOIN, "-q", archive] + sorted(os.path.join(clips, n) for n in os.listdir(clips)))

    listed = json.loads(run([SNFSPLIT, "-l", "--json", archive]).stdout)
    tested = subprocess.run([SNFSPLIT, "-t", "--json", archive], env=ENV, capture_output=True)
    problems = {}
    for p in json.loads(tested.stdout)["problems"]:
        problems.setdefault(p["entry"], []).append(p["code"])

    faults = []
    print("%-26s %-16s %6s %2s %9s %8s | %9s %8s | %9s | %s" % (
        "clip", "snfsplit format", "rate", "ch", "frames", "seconds", "ffprobe", "seconds",
        "sndfile", "rules"))
    for k, ((name, path), (ff, sf), entry) in enumerate(zip(made, probed, listed["entries"]), 1):
        sound = entry["sound"]
        if sound is None:
            faults.append("%s: not a sound" % name)
            continue
        if sound["format"].startswith("format 0x"):
            faults.append("%s: no name for its format" % name)
        if sound["frames"] is None and name not in NO_LENGTH:
            sound["frames"] = -1  # compared as a count all the same
        want, rules = reference_frames(name, sound, ff, sf)
        seconds = lambda s: "-" if s is None else "%.3f" % s
        print("%-26s %-16s %6d %2d %9s %8s | %9s %8s | %9s | %s" % (
            name, sound["format"][:16], sound["rate"], sound["channels"], sound["frames"],
            seconds(sound["seconds"]), ff["frames"] if ff else "-",
            seconds(ff["seconds"]) if ff else "-", sf["frames"] if sf else "-", rules))
        expected = (["size-unknown"] if "pipe" in name else []) + EXPECTED_PROBLEMS.get(name, [])
        if problems.get(k, []) != expected:
            faults.append("%s: --test says %s" % (name, problems.get(k, [])))
        if ff is None:
            continue  # ffprobe cannot read what ffmpeg itself wrote to a pipe as Wave64
        # ffprobe gives the extensible form's own tag for some codecs, the real one for others.
        if ff["tag"] not in (0, 0xFFFE) and ff["tag"] != sound["format_tag"]:
            faults.append("%s: tag %#x, ffprobe %#x" % (name, sound["format_tag"], ff["tag"]))
        if (sound["rate"], sound["channels"]) != (ff["rate"], ff["channels"]):
            faults.append("%s: %d Hz %d ch, ffprobe %d Hz %d ch" % (
                name, sound["rate"], sound["channels"], ff["rate"], ff["channels"]))
        if name in NO_LENGTH:
            if sound["seconds"] is not None:
                faults.append("%s: a length from nothing: %s s" % (name, sound["seconds"]))
        elif want is not None:
            if sound["frames"] != want:
                faults.append("%s: %s frames, %s %d" % (name, sound["frames"], rules, want))
        elif sound["seconds"] is None or ff["seconds"] is None:
            faults.append("%s: no length (ffprobe %s)" % (name, ff["seconds"]))
        elif abs(sound["seconds"] - ff["seconds"]) > max(0.02, 0.02 * ff["seconds"]):
            faults.append("%s: %.3f s, ffprobe %.3f s" % (name, sound["seconds"], ff["seconds"]))

    # The head zeroed: every clip found again by its own header, byte for byte.
    with open(archive, "r+b") as f:
        head = 2 + 4 * len(made)
        f.write(b"\0" * head)
    salvaged = subprocess.run([SNFSPLIT, "--salvage", "-q", archive], env=ENV,
                              capture_output=True)
    if salvaged.returncode != 0:
        faults.append("--salvage: status %d: %s" % (salvaged.returncode, salvaged.stderr))
    for k, (name, path) in enumerate(made, 1):
        got = os.path.join(archive + "__", "%d.wav" % k)
        with open(path, "rb") as a, open(got, "rb") if os.path.exists(got) else open(
                os.devnull, "rb") as b:
            if a.read() != b.read():
                faults.append("--salvage: clip %d (%s) differs" % (k, name))
    extra = len(os.listdir(archive + "__")) - len(made)
    if extra:
        faults.append("--salvage: %d clips more than were packed" % extra)

    for fault in faults:
        print("FAULT", fault)
    print("%d clips, %d faults" % (len(made), len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
