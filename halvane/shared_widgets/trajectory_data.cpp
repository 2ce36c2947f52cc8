#include "halvane/shared_widgets/trajectory_data.h"

#include <QJsonArray>

namespace halvane {

namespace {

TrajectoryData::Samples as2D(const std::vector<double> &values)
{
    TrajectoryData::Samples samples;
    samples.reserve(values.size());
    for (double v : values) {
        samples.push_back({v});
    }
    return samples;
}

bool readNumbers(const QJsonValue &value, std::vector<double> &out)
{
    if (!value.isArray()) {
        return false;
    }
    const QJsonArray array = value.toArray();
    out.reserve(static_cast<std::size_t>(array.size()));
    for (const QJsonValue &item : array) {
        if (!item.isDouble()) {
            return false;
        }
        out.push_back(item.toDouble());
    }
    return true;
}

} // namespace

TrajectoryData::Samples TrajectoryData::gripperPositionAs2D() const
{
    return as2D(gripperPosition);
}

TrajectoryData::Samples TrajectoryData::gripperVelocityAs2D() const
{
    return as2D(gripperVelocity);
}

std::variant<TrajectoryData, QString> TrajectoryData::fromJson(const QJsonObject &root)
{
    const QJsonValue actionValue = root.value(QStringLiteral("action"));
    if (!actionValue.isObject()) {
        return QStringLiteral("The trajectory file has no \"action\" object");
    }
    const QJsonObject action = actionValue.toObject();
    TrajectoryData data;
    const auto readSeries = [&action](const char *key, Samples &out) -> std::optional<QString> {
        const QJsonValue value = action.value(QLatin1String(key));
        if (!value.isArray()) {
            return QStringLiteral("The trajectory file has no \"%1\" series")
                .arg(QLatin1String(key));
        }
        const QJsonArray array = value.toArray();
        out.reserve(static_cast<std::size_t>(array.size()));
        for (const QJsonValue &sample : array) {
            std::vector<double> numbers;
            if (!readNumbers(sample, numbers)) {
                return QStringLiteral(
                           "The \"%1\" series holds a sample that is not a list of numbers")
                    .arg(QLatin1String(key));
            }
            out.push_back(std::move(numbers));
        }
        return std::nullopt;
    };
    const auto readFlat = [&action](const char *key,
                                    std::vector<double> &out) -> std::optional<QString> {
        if (!readNumbers(action.value(QLatin1String(key)), out)) {
            return QStringLiteral(
                       "The \"%1\" series is missing or holds a value that is not a number")
                .arg(QLatin1String(key));
        }
        return std::nullopt;
    };
    for (const auto &error : {readSeries("cartesian_position", data.cartesianPosition),
                              readSeries("cartesian_velocity", data.cartesianVelocity),
                              readSeries("joint_position", data.jointPosition),
                              readSeries("joint_velocity", data.jointVelocity),
                              readFlat("gripper_position", data.gripperPosition),
                              readFlat("gripper_velocity", data.gripperVelocity)}) {
        if (error) {
            return *error;
        }
    }
    return data;
}

} // namespace halvane
