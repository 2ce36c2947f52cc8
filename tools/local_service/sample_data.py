"""The sample lidar dataset: one sequence whose frame files, images and cuboids are written
into storage at start, and whose labels take uploads from then on."""

import datetime
import json
import random
import threading
import uuid

from . import binary_container
from .ktx_texture import encode_dxt1_ktx
from .png_image import encode_rgb_png
from .sample_scene import (CATEGORIES, FRAME_COUNT, IMAGE_HEIGHT, IMAGE_WIDTH, Scene,
                           uuid_from, yaw_quaternion)

OWNER = "local"
DATASET_SLUG = "sample-lidar"
DATASET_NAME = "Sample lidar"
SEQUENCE_KEY = "sample-sequence"


class SampleFrame:
    def __init__(self, index, uid, key):
        self.index = index
        self.uid = uid
        self.key = key
        self.labels_version = 1

    def path(self, sequence_uid):
        return "%s/%s/%s/%s" % (OWNER, DATASET_SLUG, sequence_uid, self.key)


class Sample:
    def __init__(self, storage, seed=7):
        self.storage = storage
        self.scene = Scene(seed)
        ids = random.Random(seed + 1)
        self.user_uid = uuid_from(ids)
        self.dataset_uid = uuid_from(ids)
        self.sequence_uid = uuid_from(ids)
        self.category_uids = [uuid_from(ids) for _ in CATEGORIES]
        self.frames = [SampleFrame(index, uuid_from(ids), "frame-%03d" % index)
                       for index in range(FRAME_COUNT)]
        self.lock = threading.Lock()
        self.status = "labeling_4d"
        self.status_history = []
        self.versions = []
        self.issues = []
        self.allow_lidar_calibration = True
        self.frame_calibrations = {}  # frame index -> calibration object sent by the app
        self.camera_calibration = {
            code: {"dx": 0.0, "dy": 0.0, "dz": 0.0, "qx": 0.0, "qy": 0.0, "qz": 0.0, "qw": 1.0,
                   "sensor_id": code}
            for code in self.camera_codes()}
        self._labels = {}  # frame key -> (categories bytes, instance ids list or None, map)
        self._write_files()
        storage.on_upload(self._on_upload)

    def camera_codes(self):
        """The calibration key of each camera: its code, or its position in the image list."""
        return [camera.sensor_code if camera.sensor_code is not None else str(position)
                for position, camera in enumerate(self.scene.cameras)]

    @property
    def address(self):
        """The app address of the sample sequence."""
        return "/@%s/datasets/%s/sequences/%s" % (OWNER, DATASET_SLUG, self.sequence_uid)

    def frame_by_key(self, key):
        return next((frame for frame in self.frames if frame.key == key), None)

    # Storage keys.
    def points_key(self, frame):
        return frame.path(self.sequence_uid) + ".klp.gz"

    def intensities_key(self, frame):
        return frame.path(self.sequence_uid) + ".kli.gz"

    def labels_key(self, frame):
        # Also the base object key that a labels upload form of this frame names.
        return frame.path(self.sequence_uid) + ".kll.gz"

    def cuboids_key(self, frame):
        return frame.path(self.sequence_uid) + ".cuboids.json"

    def image_key(self, frame, camera_position):
        return "%s/camera-%d.png" % (frame.path(self.sequence_uid), camera_position)

    def texture_key(self, frame, camera_position):
        # The image as a GPU texture, which the app's 3D image panels read.
        return "%s/camera-%d.ktx" % (frame.path(self.sequence_uid), camera_position)

    def texture_url(self, frame, camera_position):
        # The app takes an address for a KTX texture by its ".ktx?" (as signed links have).
        return "%s?version=1" % self.storage.url(self.texture_key(frame, camera_position))

    def _write_files(self):
        intensities = [frame.intensities for frame in self.scene.frames]
        statistics = _intensity_statistics(intensities)
        for frame, scene_frame in zip(self.frames, self.scene.frames):
            flat = [value for point in scene_frame.points for value in point]
            metadata = self._point_metadata(frame, scene_frame)
            self.storage.put(self.points_key(frame), binary_container.gzipped(
                binary_container.container_bytes(binary_container.half_floats(flat), metadata,
                                                 len(scene_frame.points))), gzip_encoded=True)
            self.storage.put(self.intensities_key(frame), binary_container.gzipped(
                binary_container.container_bytes(scene_frame.intensities, statistics,
                                                 len(scene_frame.points))), gzip_encoded=True)
            # Version-2 labels: a category and an instance id per point, and the instance map.
            self._labels[frame.key] = (bytearray(scene_frame.categories),
                                       list(scene_frame.instance_ids), self.scene.instance_map())
            self._store_labels(frame)
            self.storage.put(self.cuboids_key(frame),
                             json.dumps(self.cuboids(frame.index)).encode("utf-8"),
                             "application/json")
            for position, camera in enumerate(self.scene.cameras):
                pixels = self.scene.render(camera, frame.index)
                self.storage.put(self.image_key(frame, position),
                                 encode_rgb_png(IMAGE_WIDTH, IMAGE_HEIGHT, pixels), "image/png")
                self.storage.put(self.texture_key(frame, position),
                                 encode_dxt1_ktx(IMAGE_WIDTH, IMAGE_HEIGHT, pixels))

    def _point_metadata(self, frame, scene_frame):
        x, y, z = (float(value) for value in scene_frame.sensor_position)
        images = []
        for position, camera in enumerate(self.scene.cameras):
            cx, cy, cz = self.scene.camera_position(camera, frame.index)
            qx, qy, qz, qw = camera.heading()
            image = {
                "image_url": "%s/camera-%d.png" % (frame.path(self.sequence_uid), position),
                "fx": camera.fx, "fy": camera.fy, "cx": camera.cx, "cy": camera.cy,
                "k1": 0.0, "k2": 0.0, "p1": 0.0, "p2": 0.0, "k3": 0.0, "k4": 0.0,
                "position": {"x": cx, "y": cy, "z": cz},
                "heading": {"x": qx, "y": qy, "z": qz, "w": qw},
                "model": "pinhole",
                "timestamp": scene_frame.timestamp,
            }
            if camera.sensor_code is not None:
                image["sensor_id"] = camera.sensor_code
            images.append(image)
        return {
            "device_position": {"x": x, "y": y, "z": z},
            "device_heading": {"x": 0.0, "y": 0.0, "z": 0.0, "w": 1.0},
            "timestamp": scene_frame.timestamp,
            "images": images,
        }

    def cuboids(self, frame_index):
        """The cuboid file of a frame: world-space boxes of the three tracks."""
        result = []
        for track in self.scene.tracks:
            px, py, pz = track.centre(frame_index)
            qx, qy, qz, qw = yaw_quaternion(track.yaw)
            dx, dy, dz = track.size
            result.append({
                "objectId": track.object_id,
                "coordinate_system": "world",
                "label": track.label,
                "object_id": track.object_id,
                "position": {"px": px, "py": py, "pz": pz},
                "dimensions": {"dx": dx, "dy": dy, "dz": dz},
                "rotation": {"qx": qx, "qy": qy, "qz": qz, "qw": qw},
                "offset_face": False,
                "unique_size": False,
            })
        return result

    # Labels.
    def _store_labels(self, frame):
        categories, instance_ids, instance_map = self._labels[frame.key]
        if instance_ids is None:
            data = binary_container.container_bytes(bytes(categories), {}, len(categories))
        else:
            interleaved = bytearray()
            for category, instance in zip(categories, instance_ids):
                interleaved += bytes((category, instance & 0xFF, instance >> 8))
            data = binary_container.container_bytes(
                interleaved, {"_total_points": len(categories), "_format_version": 2,
                              "instance_map": instance_map or {}}, len(categories))
        self.storage.put(self.labels_key(frame), binary_container.gzipped(data),
                         gzip_encoded=True)

    def _on_upload(self, key, data):
        """Merges an uploaded labels change into the frame's labels."""
        prefix = "uploads/"
        frame = next((frame for frame in self.frames
                      if key[len(prefix) + 7:].startswith(frame.path(self.sequence_uid) + "/")),
                     None)
        if frame is None:
            return
        version, metadata, payload = binary_container.read_container(data)
        count = len(self._labels[frame.key][0])
        total = metadata.get("_total_points")
        if total != count:
            raise ValueError("the labels file holds %r points, the frame %d" % (total, count))
        with self.lock:
            categories, instance_ids, instance_map = self._labels[frame.key]
            if version == 1:
                if len(payload) < count:
                    raise ValueError("the labels payload is short")
                for point in range(count):
                    if payload[point]:
                        categories[point] = payload[point]
            else:
                if len(payload) < 3 * count:
                    raise ValueError("the labels payload is short")
                instance_ids = [0] * count
                for point in range(count):
                    if payload[3 * point]:
                        categories[point] = payload[3 * point]
                    instance_ids[point] = payload[3 * point + 1] | (payload[3 * point + 2] << 8)
                instance_map = metadata.get("instance_map") or {}
            self._labels[frame.key] = (categories, instance_ids, instance_map)
            frame.labels_version += 1
            self._store_labels(frame)
            self.versions.insert(0, {
                "uid": str(uuid.uuid4()), "frame_key": frame.key, "key": key,
                "created_at": datetime.datetime.now(datetime.timezone.utc).isoformat(),
                "work_tracking": metadata.get("_work_tracking")})


def _intensity_statistics(frames):
    values = sorted(value for frame in frames for value in frame)
    every_tenth = [float(values[min(len(values) - 1, len(values) * step // 10)])
                   for step in range(11)]
    return {"_min_intensity": float(values[0]), "_max_intensity": float(values[-1]),
            "_intensities_every_10_percent": every_tenth}
