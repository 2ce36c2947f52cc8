import unittest

from local_service import binary_container
from local_service.storage import parse_multipart
from local_service.tests.client_support import (RunningService, call, fetch_storage,
                                                 multipart)


class LabelUploadTest(unittest.TestCase):
    def setUp(self):
        self.running = RunningService()
        self.headers = self.running.authorized(self.running.sign_in())
        self.uploader = self.running.api(
            "sequences/%s/annotation-uploader/" % self.running.sample.sequence_uid)

    def tearDown(self):
        self.running.stop()

    def forms(self, frame_keys):
        answer = call("POST", self.uploader, {"frame_keys": frame_keys}, self.headers)
        self.assertEqual(answer.status, 200, answer.body)
        return answer.json()

    def post(self, form, file_bytes, fields=None):
        body, content_type = multipart(
            fields if fields is not None else [
                ("key", form["fields"]["key"]),
                ("AWSAccessKeyId", form["fields"]["AWSAccessKeyId"]),
                ("policy", form["fields"]["policy"]), ("signature", form["fields"]["signature"]),
                ("Cache-Control", "private, immutable, max-age=2592000"),
                ("Content-Type", "application/octet-stream")], file_bytes)
        return call("POST", form["url"], body, {"Content-Type": content_type})

    def labels_link(self, frame_index):
        sequence = call("GET", self.running.api(self.running.sequence_path()),
                        headers=self.headers).json()
        return sequence["frames"][frame_index]

    def test_one_form_per_frame_key_in_order_naming_the_frames_labels_object(self):
        forms = self.forms(["frame-003", "frame-001"])
        self.assertEqual(len(forms), 2)
        for form, key in zip(forms, ("frame-003", "frame-001")):
            self.assertEqual(form["method"], "POST")
            object_key = form["fields"]["key"]
            # Without its first 15 characters and with "/<uuid>.kll" made ".kll.gz", the key
            # names the frame's current labels object.
            base = object_key[15:].rsplit("/", 1)[0] + ".kll.gz"
            frame = self.running.sample.frame_by_key(key)
            self.assertEqual(base, self.running.sample.labels_key(frame))
        self.assertEqual(call("POST", self.uploader, {"frame_keys": ["frame-999"]},
                              self.headers).status, 400)
        self.assertEqual(call("POST", self.uploader, {"frame_keys": []}, self.headers).status,
                         400)

    def test_uploaded_change_is_merged_and_served_by_the_labels_link(self):
        before = self.labels_link(1)
        _, _, stored = binary_container.read_container(
            fetch_storage(before["phase_1_labels_url"]).body)
        original = stored[0::3]  # the sample's labels are version 2
        diff = bytearray(40000)
        diff[0] = 3
        diff[39999] = 2
        data = binary_container.container_bytes(
            bytes(diff), {"_total_points": 40000, "_work_tracking": {"version": 1}}, 40000)
        self.assertEqual(self.post(self.forms(["frame-001"])[0], data).status, 204)
        after = self.labels_link(1)
        self.assertNotEqual(after["phase_1_labels_version"], before["phase_1_labels_version"])
        _, metadata, payload = binary_container.read_container(
            fetch_storage(after["phase_1_labels_url"]).body)
        labels = payload[0::3]
        self.assertEqual((labels[0], labels[39999]), (3, 2))
        # A version-1 change keeps the instance ids and the instance map.
        self.assertEqual(payload[1::3], stored[1::3])
        self.assertEqual(sorted(metadata["instance_map"]), ["1", "2", "3"])
        self.assertEqual(labels[1:39999], original[1:39999])  # zeros in a change keep labels
        versions = call("GET", self.running.api(
            "sequences/%s/versions/" % self.running.sample.sequence_uid),
            headers=self.headers).json()["results"]
        self.assertEqual(versions[0]["diff"]["frames"][0]["frame_key"], "frame-001")

    def test_version_two_upload_keeps_instance_ids(self):
        interleaved = bytearray(3 * 40000)
        interleaved[0:3] = bytes((2, 0x34, 0x12))
        data = binary_container.container_bytes(
            bytes(interleaved),
            {"_total_points": 40000, "_format_version": 2, "instance_map": {"4660": "car"}},
            40000)
        self.assertEqual(self.post(self.forms(["frame-000"])[0], data).status, 204)
        version, metadata, payload = binary_container.read_container(
            fetch_storage(self.labels_link(0)["phase_1_labels_url"]).body)
        self.assertEqual((version, metadata["instance_map"]), (2, {"4660": "car"}))
        self.assertEqual(payload[0:3], bytes((2, 0x34, 0x12)))

    def test_storage_refuses_posts_that_do_not_match_a_form(self):
        form = self.forms(["frame-002"])[0]
        good = binary_container.container_bytes(bytes(40000), {}, 40000)
        fields = form["fields"]
        cases = [
            ("forged signature", [("key", fields["key"]), ("AWSAccessKeyId", "LOCALSTORAGEKEY"),
                                  ("policy", fields["policy"]), ("signature", "AAAA")], good,
             403),
            ("other key", [("key", "uploads/aaaaaa/x.kll"), ("AWSAccessKeyId", "LOCALSTORAGEKEY"),
                           ("policy", fields["policy"]), ("signature", fields["signature"])],
             good, 403),
            ("no file", None, None, 400),
            ("missing signature", [("key", fields["key"]), ("policy", fields["policy"])], good,
             400),
            ("wrong point count", None, binary_container.container_bytes(bytes(10), {}, 10),
             400),
            ("not a container", None, b"\x1f\x8b\x08\x00", 400),
        ]
        for name, case_fields, data, status in cases:
            with self.subTest(name):
                self.assertEqual(self.post(form, data, case_fields).status, status)
        not_form = call("POST", form["url"], b"key=x", {"Content-Type":
                                                        "application/x-www-form-urlencoded"})
        self.assertEqual(not_form.status, 400)
        # The form still works after the refusals, and only once.
        self.assertEqual(self.post(form, good).status, 204)
        self.assertEqual(self.post(form, good).status, 403)


class MultipartParserTest(unittest.TestCase):
    def test_parts_keep_names_file_names_and_binary_content(self):
        body, content_type = multipart([("key", "a/b"), ("policy", "p")], b"\r\n--\x00\xff")
        self.assertEqual(parse_multipart(content_type, body),
                         [("key", None, b"a/b"), ("policy", None, b"p"),
                          ("file", "blob", b"\r\n--\x00\xff")])

    def test_malformed_forms_are_refused(self):
        body, content_type = multipart([("key", "a")], b"x")
        cases = [
            ("not multipart", "text/plain", body),
            ("no boundary", "multipart/form-data", body),
            ("not closed", content_type, body[: body.rindex(b"--\r\n")]),
            ("part without name", content_type,
             body.replace(b'name="key"', b'title="key"')),
        ]
        for name, case_type, case_body in cases:
            with self.subTest(name):
                with self.assertRaises(ValueError):
                    parse_multipart(case_type, case_body)


if __name__ == "__main__":
    unittest.main()
