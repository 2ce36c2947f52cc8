"""The sample's point-cloud polylines: two lane markings on the ground along the sensor's path,
kept as the service keeps them, as sequence results of the "point cloud polyline" task."""

import random

from .sample_scene import GROUND_HEIGHT, uuid_from

POINT_CLOUD_POLYLINE_TASK = "point cloud polyline"
LANE_OBJECT_NAME = "Lane marking"
LANE_OBJECT_NAME_PLURAL = "Lane markings"
LANE_OFFSETS = (-1.75, 1.75)  # metres left and right of the sensor's path (y)
LANE_START_X = -8.0
LANE_STEP = 4.0
LANE_POINT_COUNT = 13
LANE_HEIGHT = GROUND_HEIGHT + 0.03  # just above the ground points


class LaneMarking:
    """One straight lane marking: its tracking uid and its points (world x, y, z)."""

    def __init__(self, tracking_uid, offset):
        self.tracking_uid = tracking_uid
        self.points = [(LANE_START_X + LANE_STEP * step, offset, LANE_HEIGHT)
                       for step in range(LANE_POINT_COUNT)]


def lane_markings(seed):
    ids = random.Random(seed + 2)
    return [LaneMarking(uuid_from(ids), offset) for offset in LANE_OFFSETS]


def polyline_data(sequence_uid, marking):
    """The stored form of a polyline: flat point coordinates and runs of connected points (a
    pair "a, -b" joins every point from a to b to the next)."""
    return {
        "trackingUid": marking.tracking_uid,
        "sequenceUid": sequence_uid,
        "closed": "false",
        "points": [round(value, 2) for point in marking.points for value in point],
        "edges": [0, -(len(marking.points) - 1)],
        "objectName": LANE_OBJECT_NAME,
        "objectNamePlural": LANE_OBJECT_NAME_PLURAL,
        "classifications": [],
    }


def point_cloud_polyline_results(sample):
    """The sequence results that hold the sample's point-cloud polylines."""
    return [{
        "id": position + 1,
        "data": polyline_data(sample.sequence_uid, marking),
        "task_name": POINT_CLOUD_POLYLINE_TASK,
        "duration": 0,
        "object_uuid": marking.tracking_uid,
        "qc_status": "in_progress",
        "frame_index": None,
    } for position, marking in enumerate(lane_markings(sample.scene.seed))]
