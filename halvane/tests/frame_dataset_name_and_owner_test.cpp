#include "halvane/frame/dataset_name_and_owner.h"
#include "halvane/frame/owner_avatar.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace halvane;
using namespace halvane::frame;

TEST(FrameDatasetNameAndOwner, AvatarOpensTheProfileAndNameOpensTheOverview)
{
    std::vector<QString> visited;
    FrameEnvironment env;
    env.go = [&](RoutePathPtr path) { visited.push_back(path ? path->fullUrl() : QString()); };
    DatasetNameAndOwner view(env, QStringLiteral("alice"), QStringLiteral("Street scenes"),
                             QStringLiteral("street-scenes"));
    view.show();
    view.avatar()->tap();
    auto *name = view.findChild<QWidget *>("hv-common-dataset-name");
    ASSERT_TRUE(name);
    QTest::mouseClick(name, Qt::LeftButton, {}, name->rect().center());
    ASSERT_EQ(visited.size(), 2u);
    EXPECT_TRUE(visited[0].contains("@alice")) << visited[0].toStdString();
    EXPECT_TRUE(visited[1].contains("@alice")) << visited[1].toStdString();
    EXPECT_TRUE(visited[1].contains("street-scenes")) << visited[1].toStdString();
}
