"""Writer of the binary container that holds one flat per-point array of a lidar frame.

Layout (little-endian, no gaps): version byte, metadata length as unsigned 32-bit, the
metadata as UTF-8 JSON text, then the packed array elements.
"""

import gzip
import json
import struct


def half_floats(values):
    """Packs floats as IEEE 754 half-precision elements."""
    return struct.pack("<%de" % len(values), *values)


def unpack_half_floats(payload):
    count = len(payload) // 2
    return list(struct.unpack("<%de" % count, payload[: count * 2]))


def container_bytes(payload, metadata, element_count):
    """The container file for a payload of element_count points.

    "_total_points" is added when the metadata lacks it; "_format_version" selects the
    version byte (1 when absent).
    """
    metadata = dict(metadata)
    metadata.setdefault("_total_points", element_count)
    version = int(metadata.get("_format_version", 1))
    if version not in (1, 2):
        raise ValueError("unsupported container version %r" % version)
    text = json.dumps(metadata, separators=(",", ":"), ensure_ascii=False).encode("utf-8")
    return struct.pack("<BI", version, len(text)) + text + bytes(payload)


def read_container(data):
    """Splits a container into (version, metadata, payload); raises ValueError when malformed."""
    if len(data) < 5:
        raise ValueError("file too small for a container")
    version, length = struct.unpack_from("<BI", data, 0)
    if version not in (1, 2):
        raise ValueError("unsupported container version %d" % version)
    if len(data) < 5 + length:
        raise ValueError("container truncated")
    metadata = json.loads(data[5 : 5 + length].decode("utf-8")) if length else {}
    if not isinstance(metadata, dict):
        raise ValueError("container metadata is not a JSON object")
    return version, metadata, bytes(data[5 + length :])


def gzipped(data):
    # A fixed modification time keeps the stored files identical from run to run.
    return gzip.compress(data, compresslevel=6, mtime=0)
