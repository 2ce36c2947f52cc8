"""A KTX 1.1 writer for the sample's camera images as GPU textures: one mip level of
block-compressed RGB (S3TC DXT1), with the source image size in the key-value data, as the
app's 3D image panels read them."""

import struct

KTX_IDENTIFIER = b"\xabKTX 11\xbb\r\n\x1a\n"
KTX_ENDIANNESS = 0x04030201
GL_COMPRESSED_RGB_S3TC_DXT1 = 0x83F0
GL_RGB = 0x1907


def _rgb565(red, green, blue):
    return ((red * 31 + 127) // 255) << 11 | ((green * 63 + 127) // 255) << 5 | (blue * 31 + 127) // 255


def _expand565(value):
    red, green, blue = value >> 11, (value >> 5) & 0x3F, value & 0x1F
    return ((red << 3) | (red >> 2), (green << 2) | (green >> 4), (blue << 3) | (blue >> 2))


def dxt1_palette(first, second):
    """The four colours of a four-colour DXT1 block with the two 565 end points."""
    a, b = _expand565(first), _expand565(second)
    return [a, b, tuple((2 * x + y) // 3 for x, y in zip(a, b)),
            tuple((x + 2 * y) // 3 for x, y in zip(a, b))]


def _encode_block(texels):
    """Eight bytes of one 4x4 block given its 16 (r, g, b) texels, rows top first."""
    lightest = max(texels, key=lambda texel: (sum(texel), texel))
    darkest = min(texels, key=lambda texel: (sum(texel), texel))
    first, second = _rgb565(*lightest), _rgb565(*darkest)
    if first == second:
        return struct.pack("<HHI", first, second, 0)
    if first < second:
        first, second = second, first
    palette = dxt1_palette(first, second)
    indices = 0
    for position, texel in enumerate(texels):
        nearest = min(range(4), key=lambda index: sum(
            (channel - wanted) ** 2 for channel, wanted in zip(palette[index], texel)))
        indices |= nearest << (2 * position)
    return struct.pack("<HHI", first, second, indices)


def encode_dxt1(width, height, pixels):
    """DXT1 blocks of an RGB image whose sides are multiples of four, blocks rows top first."""
    if width % 4 or height % 4 or width <= 0 or height <= 0:
        raise ValueError("DXT1 needs sides that are positive multiples of four")
    if len(pixels) != width * height * 3:
        raise ValueError("pixel buffer does not match %dx%d" % (width, height))
    # The sample's images are mostly flat sky rows, so many blocks repeat.
    known = {}
    out = bytearray()
    stride = width * 3
    for top in range(0, height, 4):
        rows = [pixels[(top + row) * stride:(top + row + 1) * stride] for row in range(4)]
        for left in range(0, stride, 12):
            key = b"".join(row[left:left + 12] for row in rows)
            block = known.get(key)
            if block is None:
                texels = [tuple(key[index:index + 3]) for index in range(0, 48, 3)]
                block = known[key] = _encode_block(texels)
            out += block
    return bytes(out)


def _key_value(key, value):
    pair = key.encode("utf-8") + b"\0" + value.encode("utf-8") + b"\0"
    return struct.pack("<I", len(pair)) + pair + b"\0" * (-len(pair) % 4)


def encode_dxt1_ktx(width, height, pixels, source_size=None):
    """KTX 1.1 bytes of the image compressed to DXT1. source_size, (width, height), is the size
    of the image the texture was made from; the image's own size when not given."""
    source_width, source_height = source_size or (width, height)
    key_values = (_key_value("OriginalWidth", str(source_width))
                  + _key_value("OriginalHeight", str(source_height)))
    blocks = encode_dxt1(width, height, pixels)
    header = struct.pack("<12s13I", KTX_IDENTIFIER, KTX_ENDIANNESS, 0, 1, 0,
                         GL_COMPRESSED_RGB_S3TC_DXT1, GL_RGB, width, height, 0, 0, 1, 1,
                         len(key_values))
    return header + key_values + struct.pack("<I", len(blocks)) + blocks
