#pragma once

#include <Eigen/Geometry>

#include <optional>

namespace annotation_editor {

// A camera orientation as Euler angles in radians. Equality compares yaw, pitch and roll.
struct Rotation
{
    double pitch = 0;
    double yaw = 0;
    double roll = 0;

    // The normalised quaternion of the angles (yaw about Z, pitch about Y, roll about X).
    [[nodiscard]] Eigen::Quaterniond asQuaternion() const;

    [[nodiscard]] Rotation copyWith(std::optional<double> newPitch,
                                    std::optional<double> newYaw = std::nullopt,
                                    std::optional<double> newRoll = std::nullopt) const
    {
        return {newPitch.value_or(pitch), newYaw.value_or(yaw), newRoll.value_or(roll)};
    }

    [[nodiscard]] Rotation operator+(const Rotation &other) const
    {
        return {pitch + other.pitch, yaw + other.yaw, roll + other.roll};
    }
    [[nodiscard]] Rotation operator-(const Rotation &other) const
    {
        return {pitch - other.pitch, yaw - other.yaw, roll - other.roll};
    }
    bool operator==(const Rotation &) const = default;
};

// Eigen's quaternion constructor takes (w, x, y, z); camera code speaks (x, y, z, w).
[[nodiscard]] inline Eigen::Quaterniond quaterniondXyzw(double x, double y, double z, double w)
{
    return Eigen::Quaterniond(w, x, y, z);
}

} // namespace annotation_editor
