#pragma once

#include <Eigen/Core>

namespace board {

// The named values of one zoom-and-pan step; every member has its default.
struct ZoomPanRotateParams
{
    // Board-space point that stays fixed while zooming (w = 1 for a real point).
    Eigen::Vector4d focalPoint = Eigen::Vector4d::Zero();
    // Zoom factor relative to the current view.
    double scale = 1.0;
    // Board-space direction to pan by (w = 0).
    Eigen::Vector4d translation = Eigen::Vector4d::Zero();
};

// One zoom-and-pan step of the board. The board never rotates, so the rotation is always 0.
// A scale that is 0 or less, or not finite, is logged and replaced by 1: kept, it would make
// the board matrix singular or NaN.
class ZoomPanRotate final
{
public:
    explicit ZoomPanRotate(const ZoomPanRotateParams &params = {});

    [[nodiscard]] double rotation() const { return m_rotation; }
    [[nodiscard]] double scale() const { return m_scale; }
    [[nodiscard]] const Eigen::Vector4d &focalPoint() const { return m_focalPoint; }
    [[nodiscard]] const Eigen::Vector4d &translation() const { return m_translation; }

    bool operator==(const ZoomPanRotate &other) const;

private:
    double m_rotation = 0.0;
    double m_scale = 1.0;
    Eigen::Vector4d m_focalPoint;
    Eigen::Vector4d m_translation;
};

} // namespace board
