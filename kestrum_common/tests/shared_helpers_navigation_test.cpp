#include "kestrum_common/utils/navigation_guards.h"

#include <QCoroTask>

#include <gtest/gtest.h>

namespace kestrum::common {
namespace {

TEST(SharedHelpersNavigation, GuardsAskedInOrderUntilBlock)
{
    NavigationGuards guards;
    EXPECT_EQ(QCoro::waitFor(guards.canNavigate()), NavigationDecision::proceed);
    std::vector<int> asked;
    const auto make = [&asked](int id, NavigationDecision d) {
        return [&asked, id, d]() -> QCoro::Task<NavigationDecision> {
            asked.push_back(id);
            co_return d;
        };
    };
    guards.addGuard(make(1, NavigationDecision::proceed));
    auto blocking = guards.addGuard(make(2, NavigationDecision::block));
    guards.addGuard(make(3, NavigationDecision::proceed));
    EXPECT_EQ(QCoro::waitFor(guards.canNavigate()), NavigationDecision::block);
    EXPECT_EQ(asked, (std::vector<int>{1, 2}));
    guards.removeGuard(blocking);
    guards.removeGuard(blocking);
    EXPECT_EQ(guards.size(), 2u);
    EXPECT_EQ(QCoro::waitFor(guards.canNavigate()), NavigationDecision::proceed);
    EXPECT_EQ(toString(NavigationDecision::block), "NavigationDecision.block");
}

TEST(SharedHelpersNavigation, FileNameMatchers)
{
    EXPECT_TRUE(isSimpleImageFilenameUri("https://h/a/b/frame.webp"));
    EXPECT_TRUE(isSimpleImageFilenameUri("https://h/a/photo.jpeg?sig=1"));
    EXPECT_FALSE(isSimpleImageFilenameUri("https://h/a/PHOTO.JPG"));
    EXPECT_FALSE(isSimpleImageFilenameUri("https://h/a/anim.gif"));
    EXPECT_FALSE(isSimpleImageFilenameUri("https://h/"));
    EXPECT_TRUE(isVideoFilenameUri("file:///tmp/clip.mkv"));
    EXPECT_FALSE(isVideoFilenameUri("file:///tmp/clip.MP4"));
}

} // namespace
} // namespace kestrum::common
