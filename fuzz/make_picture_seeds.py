#!/usr/bin/env python3
"""Writes the seed corpus of picture_fuzzer: small PNG files of each color type and depth, BMP
files of each header and depth, and packed DIBs as cast members hold them. Each is a few
hundred bytes; run again after changing it: python3 fuzz/make_picture_seeds.py"""
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "picture_fuzzer")
W, H = 7, 5


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png(color_type, depth, samples, palette=None, extra=b""):
    bits = W * samples * depth
    row_bytes = (bits + 7) // 8
    raw = b"".join(b"\0" + bytes((x * 37 + y * 11) & 0xFF for x in range(row_bytes))
                   for y in range(H))
    out = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, depth, color_type,
                                                          0, 0, 0))
    if palette:
        out += chunk(b"PLTE", palette)
    out += extra + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")
    return out


def info_header(size, width, height, bits, compression=0, colors=0):
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, compression, 0, 2835, 2835,
                         colors, 0)
    return header + bytes(size - 40) if size > 40 else header


def pixels(width, height, bits):
    stride = (width * bits + 31) // 32 * 4
    return bytes((i * 29 + 3) & 0xFF for i in range(stride * abs(height)))


def palette(n):
    return b"".join(bytes((i * 40 & 0xFF, i * 80 & 0xFF, 255 - i & 0xFF, 0)) for i in range(n))


def bmp(header_size, bits, height=H, compression=0, extra=b"", colors=0):
    body = info_header(header_size, W, height, bits, compression, colors) + extra
    data = pixels(W, height, bits)
    offset = 14 + len(body)
    return b"BM" + struct.pack("<IHHI", offset + len(data), 0, 0, offset) + body + data


def core_bmp(bits):
    body = struct.pack("<IHHHH", 12, W, H, 1, bits) + b"".join(
        bytes((i * 40 & 0xFF, 0, 255 - i & 0xFF)) for i in range(1 << bits))
    data = pixels(W, H, bits)
    offset = 14 + len(body)
    return b"BM" + struct.pack("<IHHI", offset + len(data), 0, 0, offset) + body + data


def dib(bits, height=H, compression=0, extra=b"", colors=0):
    return info_header(40, W, height, bits, compression, colors) + extra + pixels(W, height, bits)


MASKS_565 = struct.pack("<III", 0xF800, 0x07E0, 0x001F)
MASKS_32 = struct.pack("<III", 0xFF0000, 0x00FF00, 0x0000FF)
SEEDS = {
    "rgb8.png": png(2, 8, 3),
    "rgb16.png": png(2, 16, 3),
    "gray1.png": png(0, 1, 1),
    "gray_alpha8.png": png(4, 8, 2),
    "rgba8.png": png(6, 8, 4),
    "palette4.png": png(3, 4, 1, palette=bytes(range(48))),
    "palette8_trns.png": png(3, 8, 1, palette=bytes(range(255, 255 - 48, -1)) * 5,
                             extra=chunk(b"tRNS", b"\0\x80")),
    "interlaced.png": png(2, 8, 3).replace(struct.pack(">BBBBB", 8, 2, 0, 0, 0),
                                           struct.pack(">BBBBB", 8, 2, 0, 0, 1), 1),
    "bits1.bmp": bmp(40, 1, extra=palette(2), colors=2),
    "bits4.bmp": bmp(40, 4, extra=palette(16), colors=16),
    "bits8.bmp": bmp(40, 8, extra=palette(256)),
    "bits16.bmp": bmp(40, 16),
    "bits16_565.bmp": bmp(40, 16, compression=3, extra=MASKS_565),
    "bits24.bmp": bmp(40, 24),
    "bits24_top_down.bmp": bmp(40, 24, height=-H),
    "bits32_fields.bmp": bmp(40, 32, compression=3, extra=MASKS_32),
    "v4_header.bmp": bmp(108, 24),
    "v5_header.bmp": bmp(124, 32),
    "core8.bmp": core_bmp(8),
    "dib8.dib": dib(8, extra=palette(4), colors=4),
    "dib8_gray.dib": dib(8),
    "dib16.dib": dib(16),
    "dib16_fields.dib": dib(16, compression=3, extra=MASKS_565),
    "dib24.dib": dib(24),
    "dib32_top_down.dib": dib(32, height=-H),
}

os.makedirs(OUT, exist_ok=True)
for name, data in SEEDS.items():
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)
