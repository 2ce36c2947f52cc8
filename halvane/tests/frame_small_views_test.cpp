#include "halvane/frame/small_interaction_views.h"
#include "halvane/frame/state_listener_with_callback_on_first_build.h"

#include "kestrum_core/state/cubit.h"
#include "testing/test_helpers.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace halvane::frame;

namespace {

class CounterCubit final : public kestrum::core::Cubit<int>
{
public:
    CounterCubit() : Cubit(1) {}
    void set(int value) { emit(value); }
};

} // namespace

TEST(StateListenerWithCallbackOnFirstBuild, FirstStateIsOfferedOnceThenOnlyAcceptedChanges)
{
    CounterCubit cubit;
    std::vector<int> heard;
    std::vector<std::optional<int>> previousSeen;
    StateListenerWithCallbackOnFirstBuild<CounterCubit, int> listener(
        cubit, [&](QWidget *, const int &state) { heard.push_back(state); },
        [&](const std::optional<int> &previous, const int &current) {
            previousSeen.push_back(previous);
            return current % 2 == 1; // odd states only
        },
        nullptr);
    EXPECT_TRUE(listener.wasBuiltOnce());
    EXPECT_EQ(heard, std::vector<int>{1});
    EXPECT_EQ(previousSeen.front(), std::nullopt);
    cubit.set(2);
    cubit.set(3);
    ASSERT_TRUE(testing_support::waitUntil([&] { return heard.size() == 2; }));
    EXPECT_EQ(heard, (std::vector<int>{1, 3}));
    EXPECT_EQ(previousSeen.back(), 2);
}

TEST(SmallInteractionViews, CopyTakesTheTextAtTapTimeAndEmptyDummyTakesNoSpace)
{
    QString text = QStringLiteral("first");
    CopyIconButton copy([&] { return text; });
    text = QStringLiteral("second");
    copy.copy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "second");

    DummySingleChildStatelessWidget empty;
    EXPECT_EQ(empty.sizeHint().isValid() ? empty.maximumSize() : QSize(0, 0), QSize(0, 0));
    auto *child = new QWidget;
    child->setFixedSize(30, 20);
    DummySingleChildStatelessWidget holder(child);
    EXPECT_EQ(holder.sizeHint(), QSize(30, 20));
}

TEST(SmallInteractionViews, TapReportsThePressPosition)
{
    std::vector<GesturePosition> taps;
    auto *child = new QWidget;
    child->setFixedSize(100, 50);
    GestureDetectorWithTapPosition detector([&](const GesturePosition &p) { taps.push_back(p); },
                                            child);
    detector.resize(100, 50);
    detector.show();
    QTest::mouseClick(&detector, Qt::LeftButton, Qt::NoModifier, QPoint(30, 12));
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0].localPosition, QPointF(30, 12));
    EXPECT_EQ(taps[0].globalPosition, QPointF(detector.mapToGlobal(QPoint(30, 12))));
}

#include "halvane/frame/page_level_views.h"
#include "halvane/routing/route_paths.h"
#include "halvane/routing/profile_path.h"

TEST(PageLevelViews, ProfileNameOnlyForProfilePathsAndDashesForMissingNames)
{
    using namespace halvane;
    EXPECT_EQ(profileNameOfPath(ProfilePath("jane")), "jane");
    EXPECT_EQ(profileNameOfPath(DatasetsPath(ProfilePath("bob"))), "bob");
    EXPECT_EQ(profileNameOfPath(HomePath()), std::nullopt);

    kestrum::api::User user;
    EXPECT_EQ(UserProfileView::fullNameText(user), "- -");
    user.firstName = QStringLiteral("Jane");
    EXPECT_EQ(UserProfileView::fullNameText(user), "Jane -");
    EXPECT_EQ(ToolbarTitle("Datasets").text(), "DATASETS");
}
