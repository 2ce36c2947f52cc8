"""What the sample gives the app's 3D view besides points: camera images as KTX textures and
the sequence's point-cloud polylines."""

import struct
import unittest

from local_service import ktx_texture
from local_service.sample_scene import IMAGE_HEIGHT, IMAGE_WIDTH
from local_service.tests.client_support import SignedInSampleTestCase, call, fetch_storage


def read_ktx(data):
    """(header fields, key-value pairs, level 0 bytes) of a KTX 1.1 file with one level."""
    if data[:12] != ktx_texture.KTX_IDENTIFIER:
        raise ValueError("not a KTX 1.1 file")
    names = ("endianness", "gl_type", "gl_type_size", "gl_format", "gl_internal_format",
             "gl_base_internal_format", "width", "height", "depth", "array_elements", "faces",
             "levels", "key_value_bytes")
    header = dict(zip(names, struct.unpack("<13I", data[12:64])))
    pairs = {}
    offset, end = 64, 64 + header["key_value_bytes"]
    while offset < end:
        (size,) = struct.unpack("<I", data[offset:offset + 4])
        key, value = data[offset + 4:offset + 4 + size].rstrip(b"\0").split(b"\0", 1)
        pairs[key.decode()] = value.decode()
        offset += 4 + size + (-size % 4)
    (image_size,) = struct.unpack("<I", data[end:end + 4])
    return header, pairs, data[end + 4:end + 4 + image_size]


def decode_dxt1(width, height, blocks):
    """RGB bytes, rows top first, of DXT1 blocks in four-colour mode."""
    pixels = bytearray(width * height * 3)
    block = 0
    for top in range(0, height, 4):
        for left in range(0, width, 4):
            first, second, indices = struct.unpack("<HHI", blocks[8 * block:8 * block + 8])
            block += 1
            palette = ktx_texture.dxt1_palette(first, second)
            for position in range(16):
                x, y = left + position % 4, top + position // 4
                colour = palette[(indices >> (2 * position)) & 3]
                pixels[(y * width + x) * 3:(y * width + x) * 3 + 3] = bytes(colour)
    return bytes(pixels)


class Dxt1EncodingTest(unittest.TestCase):
    def test_flat_and_two_colour_blocks_decode_to_their_colours(self):
        cases = {
            "flat sky": [(170, 200, 235)] * 16,
            "black": [(0, 0, 0)] * 16,
            "two halves": [(30, 136, 229)] * 8 + [(229, 57, 53)] * 8,
            "one dot": [(150, 160, 150)] * 15 + [(0, 0, 0)],
        }
        for name, texels in cases.items():
            with self.subTest(name):
                pixels = b"".join(bytes(texel) for texel in texels)
                decoded = decode_dxt1(4, 4, ktx_texture.encode_dxt1(4, 4, pixels))
                for position, texel in enumerate(texels):
                    got = decoded[3 * position:3 * position + 3]
                    # 565 end points: at most 8 levels off in red and blue, 4 in green.
                    self.assertTrue(all(abs(a - b) <= 8 for a, b in zip(got, texel)),
                                    (position, tuple(got), texel))

    def test_sides_that_are_not_whole_blocks_are_refused(self):
        for width, height in ((6, 4), (4, 2), (0, 4)):
            with self.subTest((width, height)):
                with self.assertRaises(ValueError):
                    ktx_texture.encode_dxt1(width, height, b"\0" * (3 * width * height))


class Sample3dViewDataTest(SignedInSampleTestCase):
    def test_every_camera_image_has_a_ktx_texture_address_with_a_query(self):
        for frame in self.sequence["frames"]:
            with self.subTest(frame["key"]):
                textures = frame["gpu_texture_urls"]
                self.assertEqual(len(textures), len(frame["image_urls"]))
                for image, texture in zip(frame["image_urls"], textures):
                    # The app loads a texture as KTX only by a ".ktx?" in its address.
                    self.assertIn(".ktx?", texture.lower())
                    self.assertEqual(texture.split("?")[0][:-len(".ktx")],
                                     image[:-len(".png")])

    def test_textures_are_dxt1_ktx_files_of_the_camera_images(self):
        sample = self.running.sample
        for frame_index in (0, 4):
            frame = self.sequence["frames"][frame_index]
            for position, url in enumerate(frame["gpu_texture_urls"]):
                with self.subTest(frame=frame_index, camera=position):
                    answer = fetch_storage(url)
                    self.assertEqual(answer.status, 200)
                    header, pairs, blocks = read_ktx(answer.body)
                    self.assertEqual(
                        (header["endianness"], header["gl_type"], header["gl_format"],
                         header["gl_internal_format"], header["width"], header["height"],
                         header["depth"], header["array_elements"], header["faces"],
                         header["levels"]),
                        (0x04030201, 0, 0, 0x83F0, IMAGE_WIDTH, IMAGE_HEIGHT, 0, 0, 1, 1))
                    self.assertEqual(pairs, {"OriginalWidth": str(IMAGE_WIDTH),
                                             "OriginalHeight": str(IMAGE_HEIGHT)})
                    self.assertEqual(len(blocks), IMAGE_WIDTH * IMAGE_HEIGHT // 2)
                    # The same picture as the camera's image, top row first.
                    expected = sample.scene.render(sample.scene.cameras[position], frame_index)
                    decoded = decode_dxt1(IMAGE_WIDTH, IMAGE_HEIGHT, blocks)
                    error = sum(abs(a - b) for a, b in zip(decoded, expected)) / len(expected)
                    self.assertLess(error, 4.0)
                    self.assertLess(abs(decoded[0] - expected[0]), 9, "the sky is on top")
                    bottom = len(expected) - 3
                    self.assertLess(abs(decoded[bottom] - expected[bottom]), 9)

    def test_sequence_annotations_hold_two_lane_polylines_on_the_ground(self):
        path = self.running.sequence_path() + "annotations/"
        self.assertEqual(call("GET", self.running.api(path)).status, 401)
        results = call("GET", self.running.api(path), headers=self.headers).json()
        self.assertEqual(len(results), 2)
        self.assertEqual(len({result["object_uuid"] for result in results}), 2)
        boxes = [frame["frame_box"] for frame in self.sequence["frames"]]
        for result in results:
            with self.subTest(result["object_uuid"]):
                self.assertEqual(result["task_name"], "point cloud polyline")
                self.assertEqual(result["qc_status"], "in_progress")
                self.assertIsInstance(result["id"], int)
                self.assertIsInstance(result["duration"], int)
                data = result["data"]
                self.assertEqual(data["trackingUid"], result["object_uuid"])
                self.assertEqual(data["sequenceUid"], self.running.sample.sequence_uid)
                self.assertEqual((data["objectName"], data["objectNamePlural"]),
                                 ("Lane marking", "Lane markings"))
                values = data["points"]
                self.assertEqual(len(values) % 3, 0)
                count = len(values) // 3
                self.assertGreater(count, 2)
                # One run joins every point to the next.
                self.assertEqual(data["edges"], [0, -(count - 1)])
                for x, y, z in zip(values[0::3], values[1::3], values[2::3]):
                    self.assertTrue(any(box["min_x"] <= x <= box["max_x"]
                                        and box["min_y"] <= y <= box["max_y"]
                                        for box in boxes), (x, y))
                    self.assertTrue(-1.8 < z < -1.7, z)


if __name__ == "__main__":
    unittest.main()
