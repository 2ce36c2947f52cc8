import collections
import json
import unittest
import uuid

from local_service import binary_container, png_image
from local_service.tests.client_support import SignedInSampleTestCase, call, fetch_storage


class SampleSequenceTest(SignedInSampleTestCase):
    def test_data_reads_need_a_signed_in_user(self):
        for path in ("datasets/local/sample-lidar/", self.running.sequence_path(),
                     "sequences/%s/versions/" % self.running.sample.sequence_uid):
            with self.subTest(path):
                self.assertEqual(call("GET", self.running.api(path)).status, 401)

    def test_dataset_lists_the_sequence_and_the_camera_calibrations(self):
        dataset = call("GET", self.running.api("datasets/local/sample-lidar/"),
                       headers=self.headers).json()
        self.assertEqual((dataset["slug"], dataset["data_type"], dataset["is_sequence"]),
                         ("sample-lidar", "lidar", True))
        self.assertEqual(set(dataset["metadata"]["camera_calibration"]), {"0", "front-left"})
        page = call("GET", self.running.api("datasets/local/sample-lidar/sequences/?limit=200"),
                    headers=self.headers).json()
        self.assertEqual([item["uid"] for item in page["results"]],
                         [self.running.sample.sequence_uid])
        self.assertIsNone(page["next"])

    def test_sequence_has_five_frames_with_three_label_categories(self):
        self.assertEqual(self.sequence["status"], "labeling_4d")
        self.assertEqual([frame["index"] for frame in self.sequence["frames"]], [0, 1, 2, 3, 4])
        self.assertEqual([label["code"] for label in self.sequence["predefined_labels"]],
                         [1, 2, 3])
        for frame in self.sequence["frames"]:
            self.assertEqual(frame["total_points"], 40000)
            self.assertEqual(len(frame["image_urls"]), 2)
            self.assertEqual(frame["calibration_data"]["frame_index"], frame["index"])
            for key in ("min_x", "max_x", "min_z", "max_z"):
                self.assertIsInstance(frame["frame_box"][key], float)

    def test_point_files_carry_the_pose_the_cameras_and_half_float_points(self):
        frame = self.sequence["frames"][2]
        answer = fetch_storage(frame["asset_url"])
        self.assertEqual(answer.status, 200)
        version, metadata, payload = binary_container.read_container(answer.body)
        self.assertEqual((version, metadata["_total_points"], len(payload)), (1, 40000, 240000))
        # Pose components are floating-point JSON numbers; the frame time is in seconds.
        raw = answer.body[5:5 + len(json.dumps(metadata, separators=(",", ":")))].decode()
        self.assertIn('"device_position":{"x":1.6,"y":0.0,"z":0.0}', raw)
        self.assertEqual(len(str(int(metadata["timestamp"]))), 10)
        images = metadata["images"]
        self.assertNotIn("sensor_id", images[0])
        self.assertEqual(images[1]["sensor_id"], "front-left")
        for image in images:
            for key in ("fx", "fy", "cx", "cy", "k1", "k2", "p1", "p2", "k3", "k4"):
                self.assertIsInstance(image[key], float)
        points = binary_container.unpack_half_floats(payload)
        ground = [points[i + 2] for i in range(0, 30000 * 3, 3)]
        self.assertTrue(all(-1.95 < z < -1.65 for z in ground))

    def test_labels_and_intensities_match_point_counts(self):
        frame = self.sequence["frames"][0]
        version, metadata, payload = binary_container.read_container(
            fetch_storage(frame["phase_1_labels_url"]).body)
        self.assertEqual((version, metadata["_format_version"], metadata["_total_points"]),
                         (2, 2, 40000))
        labels, instance_ids = payload[0::3], [
            payload[i + 1] | (payload[i + 2] << 8) for i in range(0, len(payload), 3)]
        self.assertEqual(len(labels), 40000)
        counts = collections.Counter(labels)
        self.assertEqual(set(counts), {0, 1, 2, 3})
        self.assertEqual(counts[1], 30000)
        self.assertEqual(counts[2] + counts[3], 9000)
        # Each car and pedestrian is one instance with its own UUID; other points have none.
        instance_map = metadata["instance_map"]
        self.assertEqual(sorted(instance_map), ["1", "2", "3"])
        self.assertEqual(len(set(instance_map.values())), 3)
        for text in instance_map.values():
            self.assertEqual(str(uuid.UUID(text)), text)
        by_instance = collections.defaultdict(set)
        for label, instance in zip(labels, instance_ids):
            by_instance[instance].add(label)
        self.assertEqual(by_instance[1], {2})
        self.assertEqual(by_instance[2], {2})
        self.assertEqual(by_instance[3], {3})
        self.assertEqual(by_instance[0], {0, 1})
        _, metadata, intensities = binary_container.read_container(
            fetch_storage(frame["phase_1_intensities_url"]).body)
        self.assertEqual(len(intensities), 40000)
        self.assertLessEqual(metadata["_min_intensity"], min(intensities))
        self.assertGreaterEqual(metadata["_max_intensity"], max(intensities))
        self.assertEqual(len(metadata["_intensities_every_10_percent"]), 11)

    def test_images_and_cuboids_are_served(self):
        frame = self.sequence["frames"][4]
        for url in frame["image_urls"]:
            answer = fetch_storage(url)
            self.assertEqual(answer.headers.get("Content-Type"), "image/png")
            self.assertEqual(png_image.decode_rgb_png_size(answer.body), (480, 300))
        cuboids = fetch_storage(frame["phase_1_cuboids_url"]).json()
        self.assertEqual(len(cuboids), 3)
        self.assertEqual(len({cuboid["objectId"] for cuboid in cuboids}), 3)
        first = fetch_storage(self.sequence["frames"][0]["phase_1_cuboids_url"]).json()
        self.assertEqual([c["objectId"] for c in first], [c["objectId"] for c in cuboids])
        self.assertNotEqual(first[0]["position"], cuboids[0]["position"])

    def test_gzip_files_come_decoded_to_clients_that_do_not_accept_gzip(self):
        url = self.sequence["frames"][0]["asset_url"]
        plain = call("GET", url)
        self.assertIsNone(plain.headers.get("Content-Encoding"))
        self.assertEqual(plain.body, fetch_storage(url).body)

    def test_missing_storage_key_answers_like_object_storage(self):
        answer = call("GET", self.running.addresses["storage"] + "local/nothing.kll.gz")
        self.assertEqual(answer.status, 404)
        self.assertIn(b"<Code>NoSuchKey</Code>", answer.body)

    def test_status_change_is_answered_and_recorded(self):
        path = self.running.api(self.running.sequence_path())
        self.assertEqual(call("PATCH", path, {"status": "no_such_status"},
                              self.headers).status, 400)
        answer = call("PATCH", path, {"status": "review_4d"}, self.headers)
        self.assertEqual(answer.json(), {"status": "review_4d"})
        history = call("GET", path + "status-history/", headers=self.headers).json()
        self.assertEqual((history[0]["from_status"], history[0]["to_status"]),
                         ("labeling_4d", "review_4d"))
        self.assertEqual(call("GET", path, headers=self.headers).json()["status"], "review_4d")
        call("PATCH", path, {"status": "labeling_4d"}, self.headers)

    def test_calibration_edits_show_in_the_next_read(self):
        sequence_uid = self.running.sample.sequence_uid
        change = [{"dx": 0.5, "dy": 0.0, "dz": 0.0, "qx": 0.0, "qy": 0.0, "qz": 0.0, "qw": 1.0,
                   "frame_index": 1, "reference_figures": []}]
        url = self.running.api("sequences/%s/calibration-data/" % sequence_uid)
        self.assertEqual(call("PATCH", url, change, self.headers).status, 200)
        self.assertEqual(call("PATCH", url, [{"frame_index": 9}], self.headers).status, 400)
        frames = call("GET", self.running.api(self.running.sequence_path()),
                      headers=self.headers).json()["frames"]
        self.assertEqual(frames[1]["calibration_data"]["dx"], 0.5)
        self.assertEqual(frames[0]["calibration_data"]["dx"], 0.0)

    def test_object_pipeline_has_no_content(self):
        answer = call("GET", self.running.api(
            "sequences/%s/object-pipeline/" % self.running.sample.sequence_uid),
            headers=self.headers)
        self.assertEqual((answer.status, answer.body), (204, b""))

    def test_issues_are_created_listed_and_deleted(self):
        url = self.running.api("sequences/%s/annotation-issues/" %
                               self.running.sample.sequence_uid)
        created = call("POST", url, {"description": "box too small"}, self.headers).json()
        listed = call("GET", url, headers=self.headers).json()
        self.assertIn(created["uid"], [issue["uid"] for issue in listed])
        self.assertEqual(call("DELETE", url + created["uid"] + "/",
                              headers=self.headers).status, 204)
        self.assertEqual(call("GET", url, headers=self.headers).json(), [])


if __name__ == "__main__":
    unittest.main()
