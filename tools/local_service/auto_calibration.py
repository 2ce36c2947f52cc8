"""Service-side lidar auto-calibration jobs of the sample sequence. A job started with
POST /sequences/<uid>/auto-calibrate/ is read with GET /auto-calibration-jobs/<job>/: the first
read finds it half done, the second done, with a correction (the identity) for every frame."""

import threading
import uuid

ALGORITHMS = ("pairwise", "merged_map", "floor_intensity", "learned")
READS_UNTIL_DONE = 2


class AutoCalibrationJobs:
    def __init__(self, frame_indices):
        self._frame_indices = list(frame_indices)
        self._jobs = {}
        self._lock = threading.Lock()

    def start(self, body):
        """The new job's record, or None for a body without a known "algorithm"."""
        algorithm = body.get("algorithm") if isinstance(body, dict) else None
        if algorithm not in ALGORITHMS:
            return None
        job = {"uid": str(uuid.uuid4()), "status": "pending", "algorithm": algorithm,
               "total_frames": len(self._frame_indices), "processed_frames": 0,
               "calibration_results": [], "error_message": None}
        with self._lock:
            self._jobs[job["uid"]] = {"record": job, "reads": 0}
            return dict(job)

    def read(self, uid):
        """The job's record after one more read, or None for an unknown job."""
        with self._lock:
            entry = self._jobs.get(uid)
            if entry is None:
                return None
            job = entry["record"]
            if job["status"] != "completed":
                entry["reads"] += 1
                total = job["total_frames"]
                if entry["reads"] >= READS_UNTIL_DONE:
                    job.update(status="completed", processed_frames=total,
                               calibration_results=[_identity_result(index)
                                                    for index in self._frame_indices])
                else:
                    job.update(status="processing", processed_frames=total // 2)
            return dict(job)


def _identity_result(frame_index):
    return {"frame_index": frame_index, "dx": 0.0, "dy": 0.0, "dz": 0.0,
            "qx": 0.0, "qy": 0.0, "qz": 0.0, "qw": 1.0}
