#include "halvane/frame/access_gates.h"

#include "halvane/users/current_user_bloc.h"

#include "kestrum_common/utils/debug_cubit.h"

namespace halvane::frame {

namespace {

// Builds now and again on every current-user state.
void followCurrentUser(RebuildingView *view, const FrameEnvironment &env)
{
    if (env.currentUser)
        env.currentUser->listen(view, [view](const users::CurrentUserState &) { view->rebuild(); });
}

} // namespace

UserTypeChecker::UserTypeChecker(const FrameEnvironment &env, KindBuilder builder, QWidget *parent)
    : RebuildingView(parent)
{
    setBuilder([env, builder = std::move(builder)](QWidget *host) {
        return builder ? builder(host, currentUserKind(env)) : nullptr;
    });
    followCurrentUser(this, env);
}

AdminAccessCheckerView::AdminAccessCheckerView(const FrameEnvironment &env, FlagBuilder builder,
                                               QWidget *parent)
    : RebuildingView(parent)
{
    setBuilder([env, builder = std::move(builder)](QWidget *host) {
        return builder ? builder(host, currentUserKind(env).isStaff) : nullptr;
    });
    followCurrentUser(this, env);
}

AdminOrInGroup::AdminOrInGroup(const FrameEnvironment &env, QString group, FlagBuilder builder,
                               QWidget *parent)
    : RebuildingView(parent)
{
    setBuilder([env, group = std::move(group), builder = std::move(builder)](QWidget *host) {
        return builder ? builder(host, isAdminOrInGroup(currentUser(env), group)) : nullptr;
    });
    followCurrentUser(this, env);
}

PriceEstimationSettingBasedBuilder::PriceEstimationSettingBasedBuilder(const FrameEnvironment &env,
                                                                       FlagBuilder builder,
                                                                       QWidget *parent)
    : RebuildingView(parent)
{
    m_enabled = env.debug && env.debug->state().priceEstimationEnabled;
    setBuilder([this, builder = std::move(builder)](QWidget *host) {
        return builder ? builder(host, m_enabled) : nullptr;
    });
    if (env.debug) {
        env.debug->listen(this, [this](const kestrum::common::DebugCubitState &state) {
            if (state.priceEstimationEnabled == m_enabled)
                return;
            m_enabled = state.priceEstimationEnabled;
            rebuild();
        });
    }
}

PriceEstimationSettingBasedBuilder *PriceEstimationSettingBasedBuilder::separateBuilders(
    const FrameEnvironment &env, PlainBuilder enabledBuilder,
    PlainBuilder estimationDisabledBuilder, QWidget *parent)
{
    return new PriceEstimationSettingBasedBuilder(
        env,
        [enabledBuilder = std::move(enabledBuilder),
         disabledBuilder = std::move(estimationDisabledBuilder)](QWidget *host,
                                                                 bool enabled) -> QWidget * {
            if (enabled)
                return enabledBuilder ? enabledBuilder(host) : nullptr;
            return disabledBuilder ? disabledBuilder(host) : nullptr;
        },
        parent);
}

} // namespace halvane::frame
