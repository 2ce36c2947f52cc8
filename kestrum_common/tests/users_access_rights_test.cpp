#include "kestrum_api/models/coworker_profile.h"
#include "kestrum_api/models/user_type.h"
#include "kestrum_common/users/common_user.h"
#include "kestrum_common/users/user_access_rights.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <array>

using namespace kestrum;
using namespace kestrum::common;

namespace {

api::User userOf(std::optional<api::UserType> type, std::optional<bool> staff,
                 std::vector<QString> groups)
{
    api::User user;
    user.uid = QStringLiteral("u1");
    user.type = type;
    user.isStaff = staff;
    user.groups = std::move(groups);
    return user;
}

// cuboid, polyline, 3d polyline, semseg, lidar calibration, status, grid, crop, 3d-2d, QC
std::array<bool, 10> rights(const api::User &u)
{
    using namespace user_access;
    return {hasAccessToCuboidEditor(u),           hasAccessToPolylineEditor(u),
            hasAccessTo3dPolylineEditor(u),       hasAccessToSegmsegEditor(u),
            hasAccessToLidarCalibrationEditor(u), hasAccessToSequenceStatusEditor(u),
            hasAccessToCuboidGridView(u),         hasAccessToPolylineCropEditor(u),
            hasAccessTo3d2dConversion(u),         isStaffOrHvQcReviewer(u)};
}

} // namespace

TEST(UserAccessRights, Table)
{
    using T = api::UserType;
    struct Case
    {
        const char *name;
        api::User user;
        std::array<bool, 10> expected;
    };
    const bool F = false, X = true;
    const Case cases[] = {
        {"customer without groups", userOf(T::customer, false, {}), {F, F, F, F, F, X, X, F, F, F}},
        {"coworker, staff absent",
         userOf(T::coworker, std::nullopt, {}),
         {F, F, F, F, F, F, F, F, F, F}},
        {"staff coworker", userOf(T::coworker, true, {}), {X, X, X, X, X, X, X, X, X, X}},
        {"calibration group only",
         userOf(T::coworker, false, {"HV-lidar-calibration-editor"}),
         {F, F, F, F, F, F, F, F, F, F}},
        {"calibration and polyline",
         userOf(T::coworker, false, {"HV-lidar-calibration-editor", "HV-polyline-editor"}),
         {F, X, F, F, X, F, F, F, F, F}},
        {"cuboid group in lower case",
         userOf(T::coworker, false, {"hv-cuboid-editor"}),
         {F, F, F, F, F, F, F, F, F, F}},
        {"each group",
         userOf(T::coworker, false,
                {"HV-cuboid-editor", "HV-3d-polyline-editor", "HV-semseg-editor",
                 "HV-sequence-status-edit", "HV-polyline-crop", "HV-cuboid-sequence-generation",
                 "HV-QC-review"}),
         {X, F, X, X, F, X, X, X, X, X}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rights(c.user), c.expected);
    }
}

TEST(UserAccessRights, SignedInUserViewAndEditorSwitches)
{
    EXPECT_FALSE(shouldHighlightDuplicated2dPolylinePoints(std::nullopt));
    EXPECT_FALSE(shouldShowPolylineArrows(std::nullopt));

    api::User annotator = userOf(api::UserType::coworker, std::nullopt, {});
    auto profile = std::make_shared<api::CoworkerProfile>();
    profile->trainingResults =
        api::JsonValue(api::Json::parse(R"({"lesson-1": {"passed": true}})"));
    annotator.coworkerProfile = profile;
    const CommonUser user(annotator);
    EXPECT_TRUE(shouldHighlightDuplicated2dPolylinePoints(user));
    EXPECT_FALSE(shouldShowPolylineArrows(user));
    EXPECT_TRUE(user.trainingResults().json().contains("lesson-1"));
    EXPECT_FALSE(user.shouldSeeNotEditedAnnotations());
    EXPECT_EQ(user.uid(), QStringLiteral("u1"));

    auto listProfile = std::make_shared<api::CoworkerProfile>();
    listProfile->trainingResults = api::JsonValue(api::Json::parse("[1]"));
    annotator.coworkerProfile = listProfile;
    EXPECT_TRUE(CommonUser(annotator).trainingResults().json().empty());

    const CommonUser staff(userOf(api::UserType::coworker, true, {}));
    EXPECT_TRUE(shouldShowPolylineArrows(staff));
    EXPECT_TRUE(shouldHighlightDuplicated2dPolylinePoints(staff));
    EXPECT_TRUE(staff.shouldSeeNotEditedAnnotations());
    EXPECT_FALSE(shouldHighlightDuplicated2dPolylinePoints(
        CommonUser(userOf(api::UserType::customer, false, {}))));

    api::User noUid = userOf(api::UserType::customer, false, {});
    noUid.uid.reset();
    EXPECT_THROW((void)CommonUser(noUid).uid(), std::logic_error);
}
