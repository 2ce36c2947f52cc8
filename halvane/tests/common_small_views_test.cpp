#include "halvane/common/data/shared_state_holder_cache.h"
#include "halvane/common/views/small_shared_views.h"
#include "halvane/common/views/user_profile_loader.h"

#include "kestrum_common/utils/debug_cubit.h"
#include "kestrum_core/state/cubit.h"

#include "testing/test_helpers.h"

#include <QLabel>

#include <gtest/gtest.h>

using namespace halvane;
using testing_support::processEvents;

namespace {

struct UserState
{
    QString name;
    bool operator==(const UserState &) const = default;
};

class UserCubit final : public kestrum::core::Cubit<UserState>
{
public:
    explicit UserCubit(const QString &name) : Cubit(UserState{name}) {}
    void rename(const QString &name) { emit(UserState{name}); }
};

QString labelText(QWidget *widget)
{
    auto *label = qobject_cast<QLabel *>(widget);
    return label ? label->text() : QString();
}

} // namespace

TEST(UserProfileLoader, SwitchingNamesShowsTheNewUserAndNeverClosesASharedHolder)
{
    int created = 0;
    SharedStateHolderCache<QString, UserCubit> cache([&](const QString &name) {
        ++created;
        return new UserCubit(name);
    });
    const auto builder = [](QWidget *, const UserState &state) { return new QLabel(state.name); };
    UserProfileLoader<UserCubit, UserState> avatar(cache, "a", builder);
    auto profile = std::make_unique<UserProfileLoader<UserCubit, UserState>>(cache, "a", builder);
    EXPECT_EQ(avatar.holder(), profile->holder());
    EXPECT_EQ(labelText(avatar.content()), "a");

    UserCubit *shared = avatar.holder();
    profile->setUserName("b");
    EXPECT_EQ(labelText(profile->content()), "b");
    EXPECT_FALSE(shared->isClosed()) << "the avatar still shows a's holder";

    shared->rename("a2");
    processEvents();
    EXPECT_EQ(labelText(avatar.content()), "a2");

    profile.reset();
    UserProfileLoader<UserCubit, UserState> later(cache, "b", builder);
    EXPECT_FALSE(later.holder()->isClosed())
        << "a released holder is replaced, never handed out closed";
    EXPECT_EQ(created, 3);
    EXPECT_EQ(cache.liveCount(), 2u);
}

TEST(WaitListPage, CardIsAtMost520WideWith24OfPadding)
{
    auto *card = new QLabel("wait list");
    WaitListPage page(card);
    page.resize(1600, 900);
    page.show();
    processEvents();
    EXPECT_EQ(card->width(), 520);
    EXPECT_EQ(card->geometry().center().x(), page.rect().center().x());
    page.resize(400, 600);
    processEvents();
    EXPECT_EQ(card->width(), 400 - 48);
    EXPECT_EQ(card->x(), 24);
}

TEST(PriceEstimationSettingBasedBuilder, FollowsTheStaffSwitch)
{
    kestrum::common::DebugCubit debug;
    auto *view = PriceEstimationSettingBasedBuilder::separateBuilders(
        debug, [](QWidget *) { return new QLabel("price"); });
    EXPECT_EQ(labelText(view->content()), "") << "no builder for the disabled case: an empty box";
    debug.togglePriceEstimationEnabled();
    processEvents();
    EXPECT_EQ(labelText(view->content()), "price");
    delete view;
}

TEST(SmallSharedViews, NotFoundAndErrorTexts)
{
    UniversalNotFoundView notFound;
    const auto labels = notFound.findChildren<QLabel *>();
    ASSERT_EQ(labels.size(), 2);
    EXPECT_EQ(labels[0]->text(), "Not Found");

    ErrorTextView forUser("Failed to load data. Please try again.", false, "trace");
    EXPECT_EQ(forUser.detailsLabel(), nullptr);
    ErrorTextView forStaff("Failed", true, "line1\nline2\nline3", 2);
    ASSERT_NE(forStaff.detailsLabel(), nullptr);
    EXPECT_EQ(forStaff.detailsLabel()->text(), "Debug info: line1\nline2");
    ErrorTextView staffWithoutDetails("Failed", true);
    ASSERT_NE(staffWithoutDetails.detailsLabel(), nullptr);
    EXPECT_EQ(staffWithoutDetails.detailsLabel()->text(), "Debug info: null");
}
