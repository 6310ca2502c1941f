#!/usr/bin/python3
"""Writes the audio fixtures of the file-import tests into tests/data/audio/
and the seeds of the audio fuzz targets into tests/data/fuzz/.

The files come from encoders that share no code with our readers, all from
Debian: SoX (package sox) makes one 10 ms stereo tone at 32 bits and converts
it, without dither, to 16- and 24-bit WAV, to 16-, 24- and 32-bit AIFF and to
32-bit floating-point AIFF-C; the reference encoder of FLAC (package flac)
compresses the 24-bit WAV; LAME (package lame) encodes a 100 ms tone as MP3.
A copy of the FLAC file with one byte of its MD5 signature changed stands for
a damaged file.
The WAV files are written in the plain PCM form (format tag 1), which our
reader takes; SoX would write the extensible form for 24 bits otherwise. Files
with exact sample values are put together by the tests themselves.

Run from the project folder: tools/make_audio_fixtures.py
"""

import os
import shutil
import struct
import subprocess

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
OUT = os.path.join(ROOT, "tests", "data", "audio")
SEEDS = os.path.join(ROOT, "tests", "data", "fuzz")


def run(*arguments):
    subprocess.run(arguments, check=True)


def out(name):
    return os.path.join(OUT, name)


def seed(target, name, data):
    folder = os.path.join(SEEDS, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as file:
        file.write(data)


def read(name):
    with open(out(name), "rb") as file:
        return file.read()


def yaf(rate, channels, scale, planar):
    """The framework's own format: 60-byte header, planar 32-bit integers."""
    header = b"YAF1" + bytes(32) + struct.pack("<iiif", rate, channels, len(planar[0]), scale) + bytes(8)
    return header + b"".join(struct.pack("<%di" % len(channel), *channel) for channel in planar)


def with_wrong_signature(flac):
    """The stream with one byte of the MD5 signature in its STREAMINFO changed."""
    offset = 4 + 4 + 18  # "fLaC", the block header, the fields before the signature
    return flac[:offset] + bytes([flac[offset] ^ 0xFF]) + flac[offset + 1:]


def main():
    os.makedirs(OUT, exist_ok=True)
    # The reference: two sines at -6 dB, 441 frames at 44.1 kHz.
    run("sox", "-n", "-r", "44100", "-c", "2", "-b", "32", "-e", "signed-integer", "-t", "wavpcm",
        out("tone32.wav"), "synth", "0.01", "sine", "440", "sine", "1000", "gain", "-6")
    for bits in (16, 24):
        run("sox", "-D", out("tone32.wav"), "-b", str(bits), "-t", "wavpcm", out("tone%d.wav" % bits))
    for bits in (16, 24, 32):
        run("sox", "-D", out("tone32.wav"), "-b", str(bits), out("tone%d.aiff" % bits))
    run("sox", "-D", out("tone32.wav"), "-e", "floating-point", "-b", "32", out("tonefloat.aifc"))
    run("flac", "--silent", "--force", "--no-padding", "-o", out("tone24.flac"), out("tone24.wav"))
    with open(out("tone24-wrongsignature.flac"), "wb") as file:
        file.write(with_wrong_signature(read("tone24.flac")))
    # Long enough for a few MP3 frames.
    tone = out("mp3source.wav")
    run("sox", "-n", "-r", "44100", "-c", "2", "-b", "16", "-t", "wavpcm", tone,
        "synth", "0.1", "sine", "440", "sine", "660", "gain", "-6")
    run("lame", "--quiet", "-b", "128", "-m", "j", "--resample", "44.1", "--noreplaygain", tone, out("tone.mp3"))
    os.remove(tone)

    # Fuzz seeds: one file of each form each reader takes.
    for name in ("tone16.wav", "tone24.aiff", "tonefloat.aifc"):
        seed("audio_file_fuzzer", name, read(name))
    seed("audio_file_fuzzer", "stereo.yaf", yaf(44100, 2, 0.5, [[0, 2147483647, -2147483647, 5], [1, 2, 3, 4]]))
    seed("flac_fuzzer", "tone24.flac", read("tone24.flac"))
    seed("mp3_fuzzer", "tone.mp3", read("tone.mp3"))


if __name__ == "__main__":
    for tool in ("sox", "flac", "lame"):
        if not shutil.which(tool):
            raise SystemExit("%s is missing: apt-get install sox flac lame" % tool)
    main()
