#include "frame_test_support.h"

#include "halvane/frame/access_gates.h"

using namespace halvane;
using namespace halvane::frame;
using frame_test::Kind;
using testing_support::waitUntil;

TEST(AdminOrInGroupRule, StaffOrExactGroupMembership)
{
    struct Case
    {
        const char *name;
        bool staff;
        std::vector<QString> groups;
        bool allowed;
    };
    const Case cases[] = {
        {"staff outside the group", true, {}, true},
        {"member who is not staff", false, {"HV-QC-review"}, true},
        {"a group that only starts with the name", false, {"HV-QC-review-extra"}, false},
        {"other groups", false, {"FT_coworkers"}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        kestrum::api::User user;
        user.isStaff = c.staff;
        user.groups = c.groups;
        EXPECT_EQ(isAdminOrInGroup(user, QStringLiteral("HV-QC-review")), c.allowed);
    }
    EXPECT_FALSE(isAdminOrInGroup(std::nullopt, QStringLiteral("HV-QC-review")));
}

class GatesTest : public frame_test::FrameFixture
{
};

TEST_F(GatesTest, GatesHandFalseUntilTheUserIsKnownAndBuildAgainThen)
{
    std::vector<UserKind> kinds;
    std::vector<bool> staffFlags;
    UserTypeChecker checker(env, [&](QWidget *, const UserKind &kind) -> QWidget * {
        kinds.push_back(kind);
        return nullptr;
    });
    AdminAccessCheckerView admin(env, [&](QWidget *, bool isStaff) -> QWidget * {
        staffFlags.push_back(isStaff);
        return nullptr;
    });
    ASSERT_EQ(kinds.size(), 1u);
    EXPECT_EQ(kinds[0], UserKind{});
    EXPECT_EQ(staffFlags, std::vector<bool>{false});
    signIn(Kind::staffCustomer);
    ASSERT_TRUE(waitUntil([&] { return kinds.size() >= 2 && staffFlags.size() >= 2; }));
    EXPECT_EQ(kinds.back(), (UserKind{true, false, true}));
    EXPECT_TRUE(staffFlags.back());
    EXPECT_EQ(checker.maximumWidth(), 0) << "an empty gate takes no space";
}

TEST_F(GatesTest, PriceEstimationBuilderShowsNothingWhileOffWithoutASecondBuilder)
{
    auto *builder = PriceEstimationSettingBasedBuilder::separateBuilders(env, [](QWidget *parent) {
        auto *button = new QWidget(parent);
        button->setObjectName(QStringLiteral("price-estimate"));
        return button;
    });
    std::unique_ptr<QWidget> owner(builder);
    EXPECT_EQ(builder->content(), nullptr);
    const int builds = builder->buildCount();
    debug.toggleShowNotifications(); // another switch: no rebuild
    testing_support::processEvents();
    EXPECT_EQ(builder->buildCount(), builds);
    debug.togglePriceEstimationEnabled();
    ASSERT_TRUE(waitUntil([&] { return builder->content() != nullptr; }));
    EXPECT_EQ(builder->content()->objectName(), "price-estimate");
}
