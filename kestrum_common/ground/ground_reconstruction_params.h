#pragma once

namespace kestrum::common {

enum class GroundReconstructionAlgorithm { csf, grid };

// How a ground surface is drawn in the 3D view.
enum class GroundVisualizationMode { wireframe, translucent, solid };

// The settings of ground reconstruction. The desktop build has no reconstruction engine, so
// they are carried and compared here, not interpreted. Distance limits of 0 are off.
struct GroundReconstructionParams
{
    GroundReconstructionAlgorithm algorithm = GroundReconstructionAlgorithm::csf;
    double cellSize = 1.0;
    double fixedTuning = 0.1;
    int rigidness = 4;
    double step = 0.3;
    double heightTolerance = 0.3;
    int minPointsPerCell = 3;
    double maxStep = 1.0;
    double minDistance = 5.0;
    double maxForward = 0.0;
    double maxBackward = 0.0;
    double maxLeft = 0.0;
    double maxRight = 0.0;

    bool operator==(const GroundReconstructionParams &) const = default;
};

} // namespace kestrum::common
