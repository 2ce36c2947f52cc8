import unittest

from local_service.tests.client_support import RunningService, call


class AutoCalibrationJobTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.running = RunningService()
        cls.headers = cls.running.authorized(cls.running.sign_in())
        cls.start_path = "sequences/%s/auto-calibrate/" % cls.running.sample.sequence_uid

    @classmethod
    def tearDownClass(cls):
        cls.running.stop()

    def start(self, body):
        return call("POST", self.running.api(self.start_path), body, headers=self.headers)

    def read(self, uid):
        return call("GET", self.running.api("auto-calibration-jobs/%s/" % uid),
                    headers=self.headers)

    def test_a_job_is_done_after_two_reads_with_a_result_per_frame(self):
        started = self.start({"algorithm": "learned"})
        self.assertEqual(started.status, 201)
        job = started.json()
        self.assertEqual((job["status"], job["algorithm"], job["total_frames"],
                          job["processed_frames"]), ("pending", "learned", 5, 0))
        first = self.read(job["uid"]).json()
        self.assertEqual((first["status"], first["processed_frames"]), ("processing", 2))
        self.assertEqual(first["calibration_results"], [])
        done = self.read(job["uid"]).json()
        self.assertEqual((done["status"], done["processed_frames"]), ("completed", 5))
        self.assertEqual([result["frame_index"] for result in done["calibration_results"]],
                         [0, 1, 2, 3, 4])
        self.assertEqual(done["calibration_results"][0]["qw"], 1.0)
        self.assertEqual(self.read(job["uid"]).json(), done, "a done job stays done")

    def test_bad_requests_are_refused(self):
        cases = [
            ("no algorithm", lambda: self.start({}), 400),
            ("unknown algorithm", lambda: self.start({"algorithm": "guess"}), 400),
            ("not an object", lambda: self.start(["learned"]), 400),
            ("unknown job", lambda: self.read("0f0f0f0f-0000-4000-8000-000000000000"), 404),
            ("signed out", lambda: call("POST", self.running.api(self.start_path),
                                        {"algorithm": "learned"}), 401),
        ]
        for name, send, status in cases:
            with self.subTest(name):
                self.assertEqual(send().status, status)


if __name__ == "__main__":
    unittest.main()
