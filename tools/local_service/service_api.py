"""The service's API under /api/: sign-in, the current user, what the app polls from start,
and the sample dataset's reads and writes. Storage answers under /storage/."""

import re
import time
import uuid

from . import records
from .auto_calibration import AutoCalibrationJobs
from .http_layer import Response, json_response, not_found
from .sample_data import DATASET_SLUG, OWNER
from .sample_polylines import point_cloud_polyline_results

API_PREFIX = "/api"
STORAGE_PREFIX = "/storage"
_NOT_SIGNED_IN = {"detail": "Authentication credentials were not provided."}

# (method, path pattern below /api, handler name, needs a signed-in user)
_ROUTES = [
    ("POST", r"/users/login/", "login", False),
    ("GET", r"/users/me/", "me", True),
    ("POST", r"/users/logout/", "logout", False),
    ("POST", r"/coworkers/email-exists/", "email_exists", False),
    ("GET", r"/maintenance-status/", "maintenance_status", False),
    ("GET", r"/time-sync/", "time_sync", False),
    ("GET", r"/licenses/", "licenses", False),
    ("POST", r"/client-events-bulk/", "echo", False),
    ("POST", r"/client-events-page-session-bulk/", "echo", False),
    ("GET", r"/datasets/{dataset}/", "dataset", True),
    ("PATCH", r"/datasets/{dataset}/camera-calibration/", "camera_calibration", True),
    ("GET", r"/datasets/{dataset}/sibling-dataset-camera-calibration/",
     "sibling_camera_calibration", True),
    ("POST", r"/datasets/{dataset}/bulk-edition/", "echo", True),
    ("GET", r"/datasets/{dataset}/annotation-issues/", "issues", True),
    ("GET", r"/datasets/{dataset}/sequences/", "sequences", True),
    ("GET", r"/datasets/{dataset}/sequences/{sequence}/", "sequence", True),
    ("PATCH", r"/datasets/{dataset}/sequences/{sequence}/", "sequence_status", True),
    ("GET", r"/datasets/{dataset}/sequences/{sequence}/available-status-transitions/",
     "status_transitions", True),
    ("GET", r"/datasets/{dataset}/sequences/{sequence}/status-history/", "status_history", True),
    ("GET", r"/datasets/{dataset}/sequences/{sequence}/annotations/", "sequence_annotations",
     True),
    ("GET", r"/datasets/{dataset}/sequences/{sequence}/metrics/", "empty_page", True),
    ("GET", r"/datasets/{dataset}/sequences/{sequence}/sibling-sequence-calibration/",
     "empty_list", True),
    ("PATCH", r"/datasets/{dataset}/sequences/{sequence}/lidar-calibration-permission/",
     "calibration_permission", True),
    ("GET", r"/sequences/{sequence}/versions/", "versions", True),
    ("POST", r"/sequences/{sequence}/annotation-uploader/", "annotation_uploader", True),
    ("PATCH", r"/sequences/{sequence}/calibration-data/", "calibration_data", True),
    ("GET", r"/sequences/{sequence}/object-pipeline/", "no_content", True),
    ("GET", r"/sequences/{sequence}/annotation-issues/", "issues", True),
    ("POST", r"/sequences/{sequence}/annotation-issues/", "create_issue", True),
    ("PATCH", r"/sequences/{sequence}/annotation-issues/{issue}/", "update_issue", True),
    ("DELETE", r"/sequences/{sequence}/annotation-issues/{issue}/", "delete_issue", True),
    ("POST", r"/sequences/{sequence}/auto-calibrate/", "start_auto_calibration", True),
    ("GET", r"/auto-calibration-jobs/{job}/", "auto_calibration_job", True),
]


def _compile(pattern, sample):
    pattern = re.escape(pattern).replace(r"\{dataset\}", re.escape(OWNER + "/" + DATASET_SLUG))
    pattern = pattern.replace(r"\{sequence\}", re.escape(sample.sequence_uid))
    pattern = pattern.replace(r"\{issue\}", r"(?P<issue>[0-9a-f-]+)")
    pattern = pattern.replace(r"\{job\}", r"(?P<job>[0-9a-f-]+)")
    return re.compile(pattern + r"\Z")


class ServiceApi:
    def __init__(self, sample, storage, sessions, email, log):
        self._sample = sample
        self._storage = storage
        self._sessions = sessions
        self._email = email
        self._log = log
        self._routes = [(method, _compile(pattern, sample), getattr(self, "_" + name), guarded)
                        for method, pattern, name, guarded in _ROUTES]
        self._auto_calibration = AutoCalibrationJobs(frame.index for frame in sample.frames)

    def handle(self, request):
        if request.path == STORAGE_PREFIX or request.path.startswith(STORAGE_PREFIX + "/"):
            return self._storage.handle(request, request.path[len(STORAGE_PREFIX) + 1:])
        if not request.path.startswith(API_PREFIX + "/"):
            return not_found(request, self._log)
        path = request.path[len(API_PREFIX):]
        for method, pattern, handler, guarded in self._routes:
            match = pattern.match(path)
            if match and method == request.method:
                if guarded and not self._sessions.is_signed_in(
                        request.headers.get("Authorization")):
                    return json_response(401, _NOT_SIGNED_IN)
                return handler(request, **match.groupdict())
        return not_found(request, self._log)

    # Sign-in and the current user.
    def _login(self, request):
        if request.query_value("type") not in ("customer", "coworker"):
            return json_response(400, {"detail": "Unknown login type."})
        email = self._sessions.email_of_identity_token(request.form_body().get("id_token"))
        if email is None:
            return json_response(401, {"detail": "Invalid identity token."})
        return json_response(200, {"id_token": self._sessions.issue_user_token(),
                                   "user": records.user(self._sample, email)})

    def _me(self, request):
        return json_response(200, records.user(self._sample, self._email))

    def _logout(self, request):
        self._sessions.sign_out(request.headers.get("Authorization"))
        return json_response(200, {})

    def _email_exists(self, request):
        body = request.json_body()
        email = body.get("email") if isinstance(body, dict) else None
        if not isinstance(email, str):
            return json_response(400, {"email": ["This field is required."]})
        return json_response(200, {"email": email, "exists": email == self._email})

    # What the app polls from start.
    def _maintenance_status(self, request):
        return json_response(200, {"is_active": False, "scheduled_at": None, "message": None,
                                   "dry_run": False, "estimated_duration_minutes": None})

    def _time_sync(self, request):
        now = time.time()
        return json_response(200, {
            "server_unix_ms": int(now * 1000),
            "iso_time": time.strftime("%Y-%m-%dT%H:%M:%SZ", time.gmtime(now))})

    def _licenses(self, request):
        return json_response(200, records.page([{
            "id": 1, "uid": "6a1f4a52-5b1e-4c1e-9d55-0b8f7c1f0001", "name": "CC BY 4.0",
            "description": "Attribution 4.0 International",
            "website": "https://creativecommons.org/licenses/by/4.0/"}]))

    def _echo(self, request):
        body = request.json_body()
        if body is None:
            return json_response(400, {"detail": "Expected a JSON body."})
        return json_response(201, body)

    # The sample dataset.
    def _dataset(self, request):
        return json_response(200, records.dataset(self._sample))

    def _camera_calibration(self, request):
        body = request.json_body()
        keys = ("dx", "dy", "dz", "qx", "qy", "qz", "qw")
        if not isinstance(body, dict) or not all(
                isinstance(body.get(key), (int, float)) for key in keys):
            return json_response(400, {"detail": "Expected a camera calibration."})
        code = body.get("sensor_id")
        if code not in self._sample.camera_calibration:
            return json_response(400, {"sensor_id": ["Unknown camera."]})
        with self._sample.lock:
            self._sample.camera_calibration[code] = dict(
                {key: float(body[key]) for key in keys}, sensor_id=code)
        return json_response(200, self._sample.camera_calibration[code])

    def _sibling_camera_calibration(self, request):
        return json_response(200, list(records.camera_calibrations(self._sample).values()))

    def _sequences(self, request):
        return json_response(200, records.page(
            [records.sequence_list_item(self._sample, self._storage)]))

    def _sequence(self, request):
        with self._sample.lock:
            return json_response(200, records.sequence(self._sample, self._storage))

    def _sequence_status(self, request):
        body = request.json_body()
        status = body.get("status") if isinstance(body, dict) else None
        if status not in records.SEQUENCE_STATUSES:
            return json_response(400, {"status": ["Not a sequence status."]})
        with self._sample.lock:
            self._sample.status_history.insert(0, {
                "from_status": self._sample.status, "to_status": status,
                "user": {"uid": self._sample.user_uid, "display_name": "Local Developer"},
                "timestamp": records.now_text()})
            self._sample.status = status
        return json_response(200, {"status": status})

    def _status_transitions(self, request):
        current = self._sample.status
        return json_response(200, {"available_status_transitions": [
            status for status in records.SEQUENCE_STATUSES if status != current]})

    def _status_history(self, request):
        with self._sample.lock:
            return json_response(200, list(self._sample.status_history))

    def _sequence_annotations(self, request):
        return json_response(200, point_cloud_polyline_results(self._sample))

    def _empty_list(self, request):
        return json_response(200, [])

    def _empty_page(self, request):
        return json_response(200, records.page([]))

    def _no_content(self, request):
        return Response(204)

    def _calibration_permission(self, request):
        body = request.json_body()
        allowed = body.get("allow_lidar_calibration") if isinstance(body, dict) else None
        if not isinstance(allowed, bool):
            return json_response(400, {"allow_lidar_calibration": ["Expected a flag."]})
        self._sample.allow_lidar_calibration = allowed
        return json_response(200, {"allow_lidar_calibration": allowed})

    def _calibration_data(self, request):
        body = request.json_body()
        keys = ("dx", "dy", "dz", "qx", "qy", "qz", "qw")
        if not isinstance(body, list) or not all(
                isinstance(item, dict) and isinstance(item.get("frame_index"), int)
                and 0 <= item["frame_index"] < len(self._sample.frames)
                and all(isinstance(item.get(key), (int, float)) for key in keys)
                for item in body):
            return json_response(400, {"detail": "Expected a list of frame calibrations."})
        with self._sample.lock:
            for item in body:
                self._sample.frame_calibrations[item["frame_index"]] = {
                    key: item.get(key) for key in keys + ("frame_index", "reference_figures")}
        return json_response(200, body)

    def _versions(self, request):
        with self._sample.lock:
            return json_response(200, records.page(
                [records.version(self._sample, self._storage, entry)
                 for entry in self._sample.versions]))

    def _annotation_uploader(self, request):
        body = request.json_body()
        keys = body.get("frame_keys") if isinstance(body, dict) else None
        if not isinstance(keys, list) or not keys:
            return json_response(400, {"frame_keys": ["Expected a list of frame keys."]})
        frames = [self._sample.frame_by_key(key) if isinstance(key, str) else None
                  for key in keys]
        if None in frames:
            return json_response(400, {"frame_keys": ["Unknown frame key."]})
        return json_response(200, [
            self._storage.presigned_form("%s/%s.kll" % (
                frame.path(self._sample.sequence_uid), uuid.uuid4()))
            for frame in frames])

    def _issues(self, request, **_):
        with self._sample.lock:
            return json_response(200, list(self._sample.issues))

    def _create_issue(self, request):
        body = request.json_body()
        if not isinstance(body, dict):
            return json_response(400, {"detail": "Expected an issue."})
        issue = {key: body.get(key) for key in (
            "dataset_item_uid", "priority", "severity", "description", "object_uid",
            "coordinates", "query_params")}
        issue.update(uid=str(uuid.uuid4()), sequence_uid=self._sample.sequence_uid,
                     created_at=records.now_text())
        with self._sample.lock:
            self._sample.issues.append(issue)
        answer = dict(body, uid=issue["uid"], sequence_uid=issue["sequence_uid"])
        return json_response(201, answer)

    def _update_issue(self, request, issue):
        body = request.json_body()
        if not isinstance(body, dict):
            return json_response(400, {"detail": "Expected an issue change."})
        with self._sample.lock:
            for stored in self._sample.issues:
                if stored["uid"] == issue:
                    stored.update({key: value for key, value in body.items()
                                   if key in ("priority", "severity", "description")})
                    return json_response(200, body)
        return json_response(404, {"detail": "Not found."})

    def _delete_issue(self, request, issue):
        with self._sample.lock:
            before = len(self._sample.issues)
            self._sample.issues[:] = [item for item in self._sample.issues
                                      if item["uid"] != issue]
            if len(self._sample.issues) == before:
                return json_response(404, {"detail": "Not found."})
        return Response(204)

    # Lidar auto-calibration jobs.
    def _start_auto_calibration(self, request):
        job = self._auto_calibration.start(request.json_body())
        if job is None:
            return json_response(400, {"algorithm": ["Unknown calibration algorithm."]})
        return json_response(201, job)

    def _auto_calibration_job(self, request, job):
        record = self._auto_calibration.read(job)
        if record is None:
            return json_response(404, {"detail": "Not found."})
        return json_response(200, record)
