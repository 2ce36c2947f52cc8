// The task kinds and their service texts.

#include "kestrum_common/annotations/model_errors.h"
#include "kestrum_common/annotations/task_name.h"

#include <gtest/gtest.h>

namespace {

using kestrum::common::TaskName;

TEST(TaskNameServerCode, ReadsEveryServiceText)
{
    const std::pair<const char *, TaskName> cases[] = {
        {"box", TaskName::box},
        {"crop", TaskName::crop},
        {"cuboid", TaskName::cuboid},
        {"classification", TaskName::classification},
        {"polygon", TaskName::polygon},
        {"image segmentation", TaskName::imageSegmentation},
        {"point cloud segmentation", TaskName::pointCloudSegmentation},
        {"point cloud polyline", TaskName::pointCloudPolyline},
        {"cuboid 3d", TaskName::cuboid3d},
        {"polyline 3d", TaskName::polyline3d},
        {"object mask", TaskName::objectMask},
        {"data collection", TaskName::dataCollection},
    };
    for (const auto &[code, task] : cases) {
        SCOPED_TRACE(code);
        EXPECT_EQ(kestrum::common::taskNameFromServerCode(QString::fromLatin1(code)), task);
        EXPECT_EQ(kestrum::common::taskNameServerCode(task), QString::fromLatin1(code));
    }
}

TEST(TaskNameServerCode, OtherTextsFailNamingTheText)
{
    for (const char *code : {"Cuboid 3d", "cuboid-3d", "", "cuboid3d"}) {
        SCOPED_TRACE(code);
        try {
            (void)kestrum::common::taskNameFromServerCode(QString::fromLatin1(code));
            ADD_FAILURE() << "no error";
        } catch (const kestrum::common::FormatException &error) {
            EXPECT_EQ(std::string(error.what()), std::string("Cannot parse: ") + code);
        }
    }
}

} // namespace
