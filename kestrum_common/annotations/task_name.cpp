#include "kestrum_common/annotations/task_name.h"

#include "kestrum_common/annotations/model_errors.h"

#include <array>
#include <utility>

namespace kestrum::common {

namespace {

constexpr std::array<std::pair<TaskName, const char *>, 12> kTaskNameServerCodes{{
    {TaskName::box, "box"},
    {TaskName::crop, "crop"},
    {TaskName::cuboid, "cuboid"},
    {TaskName::classification, "classification"},
    {TaskName::polygon, "polygon"},
    {TaskName::imageSegmentation, "image segmentation"},
    {TaskName::pointCloudSegmentation, "point cloud segmentation"},
    {TaskName::pointCloudPolyline, "point cloud polyline"},
    {TaskName::cuboid3d, "cuboid 3d"},
    {TaskName::polyline3d, "polyline 3d"},
    {TaskName::objectMask, "object mask"},
    {TaskName::dataCollection, "data collection"},
}};

} // namespace

QString taskNameServerCode(TaskName task)
{
    for (const auto &[name, code] : kTaskNameServerCodes) {
        if (name == task)
            return QString::fromLatin1(code);
    }
    return {};
}

TaskName taskNameFromServerCode(const QString &code)
{
    for (const auto &[name, serverCode] : kTaskNameServerCodes) {
        if (code == QLatin1String(serverCode))
            return name;
    }
    throw FormatException(("Cannot parse: " + code).toStdString());
}

} // namespace kestrum::common
