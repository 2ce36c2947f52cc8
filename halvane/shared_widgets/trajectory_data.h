#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>
#include <variant>
#include <vector>

namespace halvane {

// A robot trajectory file's six series, samples in file order. The gripper series hold one
// number per sample.
struct TrajectoryData
{
    using Samples = std::vector<std::vector<double>>;

    Samples cartesianPosition;
    Samples cartesianVelocity;
    Samples jointPosition;
    Samples jointVelocity;
    std::vector<double> gripperPosition;
    std::vector<double> gripperVelocity;

    [[nodiscard]] Samples gripperPositionAs2D() const;
    [[nodiscard]] Samples gripperVelocityAs2D() const;

    // Reads the "action" object's six series (integers and reals alike). A missing object or
    // series, or a sample that is not a number, gives an error text naming what is wrong.
    [[nodiscard]] static std::variant<TrajectoryData, QString> fromJson(const QJsonObject &root);
};

} // namespace halvane
