#!/usr/bin/env python3
"""Writes the seed corpus of method_fuzzer: call sequences a movie makes (live video and
tracking, masking with fills, recording and the settings dialogs), in the target's encoding
(method_fuzzer.cc). Run again after changing either: python3 fuzz/make_method_seeds.py"""
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "method_fuzzer")
METHODS = ["InitVideo", "GetColors", "GetGrays", "GetAllColors", "GetAllGrays", "ShowVideo",
           "maskShowMask", "CleanUp", "MovieCaptureStart", "MovieCaptureStop", "TrackColor",
           "VideoSettings", "StartPreview", "StopPreview", "Remember", "TrackChangeBlobs",
           "TrackColorBlobs", "GrabToCast", "maskGrabToCast", "TrackPattern", "Flip",
           "maskRemoveBackground", "maskRemoveColor", "maskSetBackground", "maskEditCloseHoles",
           "maskEditGrowShrink", "maskEditMakeOutline", "maskEditSoftEdge", "maskSetMaskFill",
           "maskSetForegroundFill"]
ADVANCE = len(METHODS)
EDGES = [0, 1, -1, 2, 3, 4, 7, 16, 24, 32, 100, 255, 256, 320, 240, 639, 640, 641, 479, 480, 481]


def integer(n):
    if n in EDGES:
        return bytes([1, EDGES.index(n)])
    assert -64 <= n < 192
    return bytes([1, 160, n + 64])


def point(h, v):
    return bytes([5]) + integer(h)[1:] + integer(v)[1:]


def rect(l, t, r, b):
    return bytes([6]) + b"".join(integer(n)[1:] for n in (l, t, r, b))


def lst(*items):
    return bytes([9, len(items)]) + b"".join(items)


def text(index):
    return bytes([7, index])


def call(name, *args):
    return bytes([METHODS.index(name), 2]) + b"".join(args)


def advance(n=1):
    return bytes([ADVANCE]) * n


START = call("InitVideo", integer(320), integer(240), integer(1)) + advance()
SEEDS = {
    "tracking": START + call("ShowVideo", rect(0, 0, 320, 240), rect(0, 0, 320, 240)) +
    call("TrackColor", integer(255), integer(16), integer(16)) +
    call("GetColors", lst(point(7, 7), point(320, 240))) +
    call("GetAllGrays", rect(0, 0, 16, 16)) + advance(2) +
    call("TrackChangeBlobs", integer(32), integer(0), integer(4)) +
    call("TrackColorBlobs", integer(255), integer(16), integer(16), integer(32), integer(2)) +
    call("TrackPattern", rect(100, 100, 116, 116), rect(0, 0, 320, 240)) + call("CleanUp"),
    "masking": START + call("maskSetBackground") + advance(2) +
    call("maskRemoveBackground", integer(24)) + call("maskEditCloseHoles", integer(3)) +
    call("maskEditGrowShrink", integer(-2)) + call("maskEditMakeOutline", integer(2)) +
    call("maskEditSoftEdge", integer(1)) +
    call("maskSetMaskFill", lst(integer(1), integer(255), integer(0), integer(0))) +
    call("maskSetForegroundFill", lst(integer(3), integer(3))) +
    call("maskShowMask", rect(0, 0, 320, 240), rect(0, 0, 320, 240)) +
    call("maskRemoveColor", integer(32), integer(255), integer(16), integer(16)) +
    call("maskGrabToCast", integer(4)),
    "recording": START + call("StartPreview") + call("MovieCaptureStart", text(1)) + advance(3) +
    call("MovieCaptureStop") + call("VideoSettings", integer(1)) +
    call("VideoSettings", integer(4)) + call("Flip", integer(1), integer(1)) +
    call("GrabToCast", integer(2)) + call("StopPreview") + call("Remember"),
}

os.makedirs(OUT, exist_ok=True)
for name, data in SEEDS.items():
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)
