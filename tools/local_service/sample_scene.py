"""The generated lidar scene: ground rings, three moving boxes and scattered points per frame,
their categories and intensities, the cuboid tracks and two cameras with rendered images.

Everything derives from one seed, so every run serves the same data.
"""

import math
import random

POINTS_PER_FRAME = 40000
FRAME_COUNT = 5
RING_COUNT = 30
POINTS_PER_RING = 1000
POINTS_PER_BOX = 3000
GROUND_HEIGHT = -1.8
SENSOR_STEP = 0.8  # metres the sensor moves along x between frames
FRAME_INTERVAL = 0.1  # seconds
FIRST_TIMESTAMP = 1700000000.0  # seconds since the epoch

UNLABELED, GROUND, CAR, PEDESTRIAN = 0, 1, 2, 3
CATEGORIES = (
    (GROUND, "Ground", "#8d6e63"),
    (CAR, "Car", "#1e88e5"),
    (PEDESTRIAN, "Pedestrian", "#e53935"),
)
_CATEGORY_RGB = {
    UNLABELED: (150, 160, 150),
    GROUND: (120, 110, 100),
    CAR: (30, 136, 229),
    PEDESTRIAN: (229, 57, 53),
}

IMAGE_WIDTH = 480
IMAGE_HEIGHT = 300


class Track:
    """One cuboid track: a box moving at constant speed."""

    def __init__(self, object_id, category, label, start, velocity, size, yaw):
        self.object_id = object_id
        self.category = category
        self.label = label
        self.start = start
        self.velocity = velocity
        self.size = size
        self.yaw = yaw

    def centre(self, frame_index):
        return tuple(s + v * frame_index for s, v in zip(self.start, self.velocity))


class Camera:
    """A pinhole camera fixed to the sensor: forward along the yaw, image y pointing down."""

    def __init__(self, sensor_code, offset, yaw, focal=300.0):
        self.sensor_code = sensor_code  # None: named by its position in the image list
        self.offset = offset
        self.yaw = yaw
        self.fx = self.fy = focal
        self.cx = IMAGE_WIDTH / 2.0
        self.cy = IMAGE_HEIGHT / 2.0
        forward = (math.cos(yaw), math.sin(yaw), 0.0)
        right = (math.sin(yaw), -math.cos(yaw), 0.0)
        down = (0.0, 0.0, -1.0)
        self.axes = (right, down, forward)  # columns of the camera-to-world rotation

    def heading(self):
        """The camera-to-world rotation as a quaternion (x, y, z, w)."""
        right, down, forward = self.axes
        m = [[right[r], down[r], forward[r]] for r in range(3)]
        return _quaternion_from_matrix(m)


def _quaternion_from_matrix(m):
    trace = m[0][0] + m[1][1] + m[2][2]
    if trace > 0:
        s = 0.5 / math.sqrt(trace + 1.0)
        return ((m[2][1] - m[1][2]) * s, (m[0][2] - m[2][0]) * s, (m[1][0] - m[0][1]) * s,
                0.25 / s)
    if m[0][0] > m[1][1] and m[0][0] > m[2][2]:
        s = 2.0 * math.sqrt(1.0 + m[0][0] - m[1][1] - m[2][2])
        return (0.25 * s, (m[0][1] + m[1][0]) / s, (m[0][2] + m[2][0]) / s,
                (m[2][1] - m[1][2]) / s)
    if m[1][1] > m[2][2]:
        s = 2.0 * math.sqrt(1.0 + m[1][1] - m[0][0] - m[2][2])
        return ((m[0][1] + m[1][0]) / s, 0.25 * s, (m[1][2] + m[2][1]) / s,
                (m[0][2] - m[2][0]) / s)
    s = 2.0 * math.sqrt(1.0 + m[2][2] - m[0][0] - m[1][1])
    return ((m[0][2] + m[2][0]) / s, (m[1][2] + m[2][1]) / s, 0.25 * s, (m[1][0] - m[0][1]) / s)


class FrameScene:
    """The points of one frame in world coordinates with their categories and intensities."""

    def __init__(self, index, sensor_position, points, categories, intensities, instance_ids):
        self.index = index
        self.sensor_position = sensor_position
        self.points = points  # list of (x, y, z)
        self.categories = categories  # bytes, one per point
        self.intensities = intensities  # bytes, one per point
        # Per point, the instance id of its track (1 for the first track); 0 off the tracks.
        self.instance_ids = instance_ids

    @property
    def timestamp(self):
        return FIRST_TIMESTAMP + self.index * FRAME_INTERVAL


class Scene:
    def __init__(self, seed):
        self.seed = seed
        ids = random.Random(seed)
        self.tracks = [
            Track(uuid_from(ids), CAR, "Car", (8.0, -3.5, -1.05), (1.2, 0.0, 0.0),
                  (4.5, 1.9, 1.5), 0.0),
            Track(uuid_from(ids), CAR, "Car", (22.0, 4.0, -1.0), (-1.5, 0.0, 0.0),
                  (4.8, 2.0, 1.6), math.pi),
            Track(uuid_from(ids), PEDESTRIAN, "Pedestrian", (6.0, 7.0, -0.95),
                  (0.1, -0.3, 0.0), (0.6, 0.6, 1.7), -math.pi / 2),
        ]
        self.cameras = [
            Camera(None, (0.5, 0.0, -0.3), 0.0),
            Camera("front-left", (0.4, 0.3, -0.3), math.radians(55.0)),
        ]
        self.frames = [self._frame(index) for index in range(FRAME_COUNT)]

    def sensor_position(self, frame_index):
        return (SENSOR_STEP * frame_index, 0.0, 0.0)

    def _frame(self, index):
        rng = random.Random(self.seed * 1000 + index)
        sx, sy, _ = self.sensor_position(index)
        points, categories, intensities, instance_ids = [], bytearray(), bytearray(), []
        for ring in range(RING_COUNT):
            radius = 3.0 + ring * 1.6
            for step in range(POINTS_PER_RING):
                angle = 2.0 * math.pi * (step + rng.random() * 0.3) / POINTS_PER_RING
                points.append((sx + radius * math.cos(angle), sy + radius * math.sin(angle),
                               GROUND_HEIGHT + rng.gauss(0.0, 0.02)))
                categories.append(GROUND)
                intensities.append(20 + rng.randrange(40))
                instance_ids.append(0)
        for instance_id, track in enumerate(self.tracks, start=1):
            for point in _box_surface_points(rng, track.centre(index), track.size, track.yaw,
                                             POINTS_PER_BOX):
                points.append(point)
                categories.append(track.category)
                instance_ids.append(instance_id)
                intensities.append((120 + rng.randrange(100)) if track.category == CAR
                                   else (80 + rng.randrange(60)))
        while len(points) < POINTS_PER_FRAME:
            angle = rng.random() * 2.0 * math.pi
            radius = 35.0 + rng.random() * 10.0
            points.append((sx + radius * math.cos(angle), sy + radius * math.sin(angle),
                           GROUND_HEIGHT + rng.random() * 2.8))
            categories.append(UNLABELED)
            intensities.append(30 + rng.randrange(60))
            instance_ids.append(0)
        return FrameScene(index, self.sensor_position(index), points, bytes(categories),
                          bytes(intensities), instance_ids)

    def instance_map(self):
        """The labels' instance map: each track's instance id (decimal text) to its object id,
        so every car and pedestrian keeps one identity across frames."""
        return {str(instance_id): track.object_id
                for instance_id, track in enumerate(self.tracks, start=1)}

    def camera_position(self, camera, frame_index):
        sensor = self.sensor_position(frame_index)
        return tuple(s + o for s, o in zip(sensor, camera.offset))

    def render(self, camera, frame_index):
        """RGB bytes of the camera's view of the frame's points, nearest points on top."""
        frame = self.frames[frame_index]
        position = self.camera_position(camera, frame_index)
        right, down, forward = camera.axes
        pixels = bytearray(IMAGE_WIDTH * IMAGE_HEIGHT * 3)
        for row in range(IMAGE_HEIGHT):
            shade = (170 + row * 60 // IMAGE_HEIGHT, 200 + row * 40 // IMAGE_HEIGHT, 235)
            pixels[row * IMAGE_WIDTH * 3 : (row + 1) * IMAGE_WIDTH * 3] = bytes(shade) * IMAGE_WIDTH
        visible = []
        for (x, y, z), category in zip(frame.points, frame.categories):
            dx, dy, dz = x - position[0], y - position[1], z - position[2]
            depth = dx * forward[0] + dy * forward[1] + dz * forward[2]
            if depth < 0.5:
                continue
            u = camera.fx * (dx * right[0] + dy * right[1] + dz * right[2]) / depth + camera.cx
            v = camera.fy * (dx * down[0] + dy * down[1] + dz * down[2]) / depth + camera.cy
            if 0 <= u < IMAGE_WIDTH and 0 <= v < IMAGE_HEIGHT:
                visible.append((depth, int(u), int(v), category))
        visible.sort(reverse=True)
        for depth, u, v, category in visible:
            colour = bytes(_CATEGORY_RGB[category])
            size = 3 if depth < 12.0 else 2
            for py in range(v, min(v + size, IMAGE_HEIGHT)):
                start = (py * IMAGE_WIDTH + u) * 3
                end = (py * IMAGE_WIDTH + min(u + size, IMAGE_WIDTH)) * 3
                pixels[start:end] = colour * ((end - start) // 3)
        return bytes(pixels)


def uuid_from(rng):
    """A version-4 UUID text drawn from the generator."""
    value = rng.getrandbits(128)
    value = (value & ~(0xF << 76)) | (4 << 76)  # version 4
    value = (value & ~(0x3 << 62)) | (0x2 << 62)  # variant 10
    text = "%032x" % value
    return "%s-%s-%s-%s-%s" % (text[:8], text[8:12], text[12:16], text[16:20], text[20:])


def _box_surface_points(rng, centre, size, yaw, count):
    """Points on the sides and the top of a yawed box (the bottom stands on the ground)."""
    length, width, height = size
    cos_yaw, sin_yaw = math.cos(yaw), math.sin(yaw)
    faces = (
        ("x", length / 2.0, width * height),
        ("x", -length / 2.0, width * height),
        ("y", width / 2.0, length * height),
        ("y", -width / 2.0, length * height),
        ("z", height / 2.0, length * width),
    )
    total_area = sum(area for _, _, area in faces)
    points = []
    for axis, offset, area in faces:
        share = int(round(count * area / total_area))
        for _ in range(share):
            lx = (rng.random() - 0.5) * length
            ly = (rng.random() - 0.5) * width
            lz = (rng.random() - 0.5) * height
            if axis == "x":
                lx = offset
            elif axis == "y":
                ly = offset
            else:
                lz = offset
            points.append((centre[0] + lx * cos_yaw - ly * sin_yaw,
                           centre[1] + lx * sin_yaw + ly * cos_yaw, centre[2] + lz))
    while len(points) > count:
        points.pop()
    while len(points) < count:
        points.append((centre[0], centre[1], centre[2] + height / 2.0))
    return points


def yaw_quaternion(yaw):
    return (0.0, 0.0, math.sin(yaw / 2.0), math.cos(yaw / 2.0))
