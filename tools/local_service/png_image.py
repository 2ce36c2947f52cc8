"""A minimal PNG writer and reader for 8-bit RGB images (enough for the sample's camera images)."""

import struct
import zlib

_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def _chunk(kind, body):
    return (
        struct.pack(">I", len(body))
        + kind
        + body
        + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    )


def encode_rgb_png(width, height, pixels):
    """PNG bytes of an RGB image; pixels holds width * height * 3 bytes, rows top first."""
    if len(pixels) != width * height * 3:
        raise ValueError("pixel buffer does not match %dx%d" % (width, height))
    stride = width * 3
    rows = bytearray()
    for row in range(height):
        rows.append(0)  # filter type: none
        rows += pixels[row * stride : (row + 1) * stride]
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (
        _SIGNATURE
        + _chunk(b"IHDR", header)
        + _chunk(b"IDAT", zlib.compress(bytes(rows), 6))
        + _chunk(b"IEND", b"")
    )


def decode_rgb_png_size(data):
    """(width, height) of a PNG written by encode_rgb_png; raises ValueError otherwise."""
    if not data.startswith(_SIGNATURE) or data[12:16] != b"IHDR":
        raise ValueError("not a PNG image")
    return struct.unpack(">II", data[16:24])
