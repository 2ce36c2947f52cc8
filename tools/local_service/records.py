"""The service's JSON records for the sample, written from the wire descriptions of the
service API (keys in the records' order)."""

import datetime

from .sample_data import DATASET_NAME, DATASET_SLUG, OWNER, SEQUENCE_KEY
from .sample_scene import CATEGORIES, POINTS_PER_FRAME

SEQUENCE_STATUSES = (
    "backlog", "re_timesync", "blocked_paused", "ready_for_calibration", "in_calibration",
    "calibration_review", "camera_calibration", "ready_for_annotation", "labeling_4d",
    "review_4d", "ready_for_2d", "labeling_2d", "review_2d", "labeling_4d_2d",
    "ready_for_kestrum_qc", "final_review", "rework", "qc_audit", "kestrum_qc_passed",
    "export_in_progress", "export_blocked", "export_delivered", "customer_review",
    "rework_requested", "customer_approved", "obsolete",
)
JOINED = "2024-01-15T09:00:00.000Z"


def now_text():
    return datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%dT%H:%M:%S.%f")[:-3] + "Z"


def page(results):
    return {"next": None, "previous": None, "results": results}


def user(sample, email):
    return {
        "uid": sample.user_uid, "username": OWNER, "type": "customer", "email": email,
        "first_name": "Local", "last_name": "Developer", "picture": None,
        "in_waitlist": False, "is_staff": True, "date_joined": JOINED, "last_login": now_text(),
        "groups": [], "coworker_profile": None, "customer_profile": None, "followed": False,
        "bio": "", "handle": OWNER, "handle_edit_count": 0, "public_handle": OWNER,
    }


def identity_calibration():
    return {"dx": 0.0, "dy": 0.0, "dz": 0.0, "qx": 0.0, "qy": 0.0, "qz": 0.0, "qw": 1.0}


def camera_calibrations(sample):
    return {code: dict(calibration) for code, calibration in sample.camera_calibration.items()}


def dataset(sample):
    return {
        "uid": sample.dataset_uid, "name": DATASET_NAME, "data_type": "lidar",
        "is_sequence": True, "slug": DATASET_SLUG, "featured_items_url": [],
        "item_count": 1, "customer_issue_count": 0, "staff_issue_count": 0, "status": "ready",
        "owner_name": OWNER, "organization": None, "organization_id": None,
        "organization_uid": None, "created_at": JOINED, "updated_at": JOINED,
        "visibility": "private", "projects": [], "project_count": 0, "liked": False,
        "industry": None, "industry_uid": None, "provider_config": None, "industry_name": None,
        "license": None, "license_uid": None, "license_name": None, "citation": None,
        "creator": OWNER, "description": "A generated lidar sequence for local development.",
        "unique_subjects": [], "unique_classify_tags": [],
        "annotations_count": 0, "size_bytes": None,
        "predefined_labels": [
            {"label_code": code, "locked": False, "name": name, "color": colour,
             "icon_name": None, "article_uid": None, "is_countable": code != 1}
            for code, name, colour in CATEGORIES],
        "indexable_metadata": [], "related_datasets": [], "create_metadata": False,
        "metadata": {"camera_calibration": sample.camera_calibration},
        "gpu_texture_format": None,
    }


def sequence_list_item(sample, storage):
    return {
        "uid": sample.sequence_uid, "custom_uuid": None, "key": SEQUENCE_KEY,
        "status": sample.status,
        "featured_image": storage.url(sample.image_key(sample.frames[0], 0)),
        "number_of_frames": len(sample.frames), "views": [], "crop_data": None,
    }


def predefined_labels(sample):
    return [{"uid": uid, "code": code, "name": name, "color": colour, "icon_name": None,
             "article_uid": None, "locked": False, "is_countable": code != 1}
            for uid, (code, name, colour) in zip(sample.category_uids, CATEGORIES)]


def frame(sample, storage, sample_frame):
    scene_frame = sample.scene.frames[sample_frame.index]
    xs, ys, zs = zip(*scene_frame.points)
    sx, sy, sz = (float(value) for value in scene_frame.sensor_position)
    calibration = dict(identity_calibration(), frame_index=sample_frame.index,
                       reference_figures=[])
    calibration.update(sample.frame_calibrations.get(sample_frame.index, {}))
    return {
        "uid": sample_frame.uid, "index": sample_frame.index, "key": sample_frame.key,
        "asset_url": storage.url(sample.points_key(sample_frame)),
        "image_urls": [storage.url(sample.image_key(sample_frame, position))
                       for position in range(len(sample.scene.cameras))],
        "gpu_texture_urls": [sample.texture_url(sample_frame, position)
                             for position in range(len(sample.scene.cameras))],
        "phase_1_labels_url": storage.url(sample.labels_key(sample_frame)),
        "phase_1_colors_url": None,
        "phase_1_intensities_url": storage.url(sample.intensities_key(sample_frame)),
        "phase_1_cuboids_url": storage.url(sample.cuboids_key(sample_frame)),
        "total_points": POINTS_PER_FRAME,
        "frame_box": {"min_x": float(min(xs)), "min_y": float(min(ys)), "min_z": float(min(zs)),
                      "max_x": float(max(xs)), "max_y": float(max(ys)), "max_z": float(max(zs))},
        "export_snippet": None,
        "calibration_data": calibration,
        "camera_calibration_data": camera_calibrations(sample),
        "sensor_position": {"x": sx, "y": sy, "z": sz},
        "sensor_heading": {"x": 0.0, "y": 0.0, "z": 0.0, "w": 1.0},
        "asset_version": "1",
        "phase_1_labels_version": str(sample_frame.labels_version),
        "phase_1_intensities_version": "1",
    }


def sequence(sample, storage):
    return {
        "uid": sample.sequence_uid, "key": SEQUENCE_KEY, "status": sample.status,
        "predefined_labels": predefined_labels(sample),
        "frames": [frame(sample, storage, sample_frame) for sample_frame in sample.frames],
        "metrics": None, "dataset_uid": sample.dataset_uid,
        "allow_lidar_calibration": sample.allow_lidar_calibration,
        "lidar_calibration_enabled": True, "camera_calibration_enabled": True,
        "crop_data": None, "coc_timeline": [],
    }


def version(sample, storage, entry):
    metrics = (entry.get("work_tracking") or {}).get("metrics")
    duration = ((entry.get("work_tracking") or {}).get("new_annotations") or {}).get("duration")
    frame_list = {"frame_key": entry["frame_key"], "labels_file_url": storage.url(entry["key"]),
                  "metrics": metrics}
    return {
        "uid": entry["uid"],
        "user": {"uid": sample.user_uid, "full_name": "Local Developer", "username": OWNER,
                 "picture": None},
        "duration": duration,
        "diff": {"metrics": metrics, "frames": [frame_list]},
        "merged": None,
        "created_at": entry["created_at"],
    }
