import gzip
import json
import struct
import unittest

from local_service import binary_container


class ContainerLayoutTest(unittest.TestCase):
    def test_header_declares_version_metadata_bytes_and_point_count(self):
        data = binary_container.container_bytes(b"\x01\x02\x03", {"name": "caf\u00e9"}, 3)
        version, length = struct.unpack_from("<BI", data, 0)
        self.assertEqual(version, 1)
        metadata = json.loads(data[5:5 + length].decode("utf-8"))
        # The length counts UTF-8 bytes, not characters.
        self.assertEqual(length, len(json.dumps(metadata, separators=(",", ":"),
                                                ensure_ascii=False).encode("utf-8")))
        self.assertEqual(metadata, {"name": "caf\u00e9", "_total_points": 3})
        self.assertEqual(data[5 + length:], b"\x01\x02\x03")

    def test_format_version_two_sets_the_version_byte_and_keeps_a_given_count(self):
        data = binary_container.container_bytes(
            b"\x07\x34\x12", {"_format_version": 2, "_total_points": 1, "instance_map": {}}, 3)
        version, metadata, payload = binary_container.read_container(data)
        self.assertEqual((version, metadata["_total_points"], payload), (2, 1, b"\x07\x34\x12"))

    def test_half_floats_are_little_endian_ieee_half_patterns(self):
        cases = [(1.0, 0x3C00), (-2.0, 0xC000), (65504.0, 0x7BFF), (0.0, 0x0000),
                 (2.0 ** -24, 0x0001)]
        for value, pattern in cases:
            with self.subTest(value=value):
                self.assertEqual(binary_container.half_floats([value]),
                                 struct.pack("<H", pattern))

    def test_gzip_form_is_stable_between_runs(self):
        data = binary_container.container_bytes(b"\x00" * 100, {}, 100)
        self.assertEqual(binary_container.gzipped(data), binary_container.gzipped(data))
        self.assertEqual(gzip.decompress(binary_container.gzipped(data)), data)

    def test_reader_refuses_malformed_files(self):
        cases = [
            ("too small", b"\x01\x00\x00"),
            ("unknown version", b"\x03\x00\x00\x00\x00"),
            ("gzip bytes", binary_container.gzipped(b"\x01\x00\x00\x00\x00")),
            ("truncated metadata", b"\x01\x0a\x00\x00\x00{}"),
            ("metadata not an object", b"\x01\x02\x00\x00\x00[]"),
        ]
        for name, data in cases:
            with self.subTest(name):
                with self.assertRaises(ValueError):
                    binary_container.read_container(data)


if __name__ == "__main__":
    unittest.main()
