#pragma once

#include "halvane/frame/frame_environment.h"
#include "halvane/frame/rebuilding_view.h"

namespace halvane::frame {

// Hands the kind of the signed-in user to its builder and builds again on every state of the
// current-user holder. It hides nothing itself: the builder decides what a false flag shows.
class UserTypeChecker final : public RebuildingView
{
    Q_OBJECT

public:
    using KindBuilder = std::function<QWidget *(QWidget *parent, const UserKind &kind)>;

    UserTypeChecker(const FrameEnvironment &env, KindBuilder builder, QWidget *parent = nullptr);
};

// isStaff of the signed-in user (false without one).
class AdminAccessCheckerView final : public RebuildingView
{
    Q_OBJECT

public:
    using FlagBuilder = std::function<QWidget *(QWidget *parent, bool isStaff)>;

    AdminAccessCheckerView(const FrameEnvironment &env, FlagBuilder builder,
                           QWidget *parent = nullptr);
};

// Staff, or a member of exactly the named group.
class AdminOrInGroup final : public RebuildingView
{
    Q_OBJECT

public:
    using FlagBuilder = std::function<QWidget *(QWidget *parent, bool allowed)>;

    AdminOrInGroup(const FrameEnvironment &env, QString group, FlagBuilder builder,
                   QWidget *parent = nullptr);
};

// Follows the staff price-estimation switch; builds again only when it changes.
class PriceEstimationSettingBasedBuilder final : public RebuildingView
{
    Q_OBJECT

public:
    using FlagBuilder = std::function<QWidget *(QWidget *parent, bool enabled)>;
    using PlainBuilder = std::function<QWidget *(QWidget *parent)>;

    PriceEstimationSettingBasedBuilder(const FrameEnvironment &env, FlagBuilder builder,
                                       QWidget *parent = nullptr);

    // The first builder while enabled; the second (or nothing) while disabled.
    [[nodiscard]] static PriceEstimationSettingBasedBuilder *
    separateBuilders(const FrameEnvironment &env, PlainBuilder enabledBuilder,
                     PlainBuilder estimationDisabledBuilder = {}, QWidget *parent = nullptr);

private:
    bool m_enabled = false;
};

} // namespace halvane::frame
