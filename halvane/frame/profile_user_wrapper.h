#pragma once

#include "halvane/common/views/small_shared_views.h"
#include "halvane/common/views/user_profile_loader.h"
#include "halvane/common/widgets/progress/hv_progress_indicator.h"
#include "halvane/frame/page_level_views.h"
#include "halvane/routing/route_path.h"

#include "kestrum_api/models/user.h"
#include "kestrum_telemetry/kestrum_telemetry_logger.h"

#include <QVBoxLayout>
#include <QWidget>

#include <functional>
#include <optional>

namespace halvane::frame {

// What a profile page makes of one state of a user's holder.
struct ProfileUserStatus
{
    enum class Kind { loading, loaded, failed, other };

    Kind kind = Kind::other;
    std::optional<kestrum::api::User> user; // set when loaded

    [[nodiscard]] static ProfileUserStatus loading() { return {Kind::loading, std::nullopt}; }
    [[nodiscard]] static ProfileUserStatus failed() { return {Kind::failed, std::nullopt}; }
    [[nodiscard]] static ProfileUserStatus loaded(kestrum::api::User user)
    {
        return {Kind::loaded, std::move(user)};
    }
};

// The loading indicator of a profile page while the user loads.
inline constexpr int kProfileLoadingIndicatorSize = 32;
inline const char *const kProfileLoadingAnimation =
    "assets/rive/progress_indicator_circle_primary.riv";

// Shows the page of the user whose profile the route path belongs to: the builder's view once
// the user is loaded, the loading indicator meanwhile, the not-found view when the user cannot
// be loaded. The user's holder comes from the shared per-user cache through UserProfileLoader,
// so the wrapper never closes a holder that other views still show. A path that belongs to no
// profile shows the not-found view (and reports "Cannot identify profile name") instead of
// failing: routes hand the wrapper profile paths only, so this is a caller's mistake that must
// not take the page down.
template <typename Holder, typename State> class ProfileUserWrapper final : public QWidget
{
public:
    using Classifier = std::function<ProfileUserStatus(const State &)>;
    using Builder = std::function<QWidget *(QWidget *parent, const kestrum::api::User &user)>;
    using Loader = UserProfileLoader<Holder, State>;

    ProfileUserWrapper(SharedStateHolderCache<QString, Holder> &cache, const RoutePath &path,
                       Classifier classify, Builder builder, QWidget *parent = nullptr)
        : QWidget(parent), m_classify(std::move(classify)), m_builder(std::move(builder))
    {
        setObjectName(QStringLiteral("hv-common-profile-user-wrapper"));
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        const std::optional<QString> name = profileNameOfPath(path);
        if (!name) {
            kestrum::telemetry::debugPrintAndCaptureMessage(
                QStringLiteral("Cannot identify profile name: ") + path.fullUrl());
            layout->addWidget(new UniversalNotFoundView(this));
            return;
        }
        m_loader = new Loader(
            cache, *name,
            [this](QWidget *context, const State &state) { return contentFor(context, state); },
            this);
        layout->addWidget(m_loader);
    }

    // Null when the path names no profile.
    [[nodiscard]] Loader *loader() const { return m_loader; }

private:
    QWidget *contentFor(QWidget *context, const State &state)
    {
        const ProfileUserStatus status = m_classify ? m_classify(state) : ProfileUserStatus{};
        switch (status.kind) {
        case ProfileUserStatus::Kind::failed:
            return new UniversalNotFoundView(context);
        case ProfileUserStatus::Kind::loaded:
            if (status.user && m_builder) {
                if (QWidget *built = m_builder(context, *status.user))
                    return built;
            }
            break;
        case ProfileUserStatus::Kind::loading: {
            auto *indicator = new common::HvProgressIndicator(
                kProfileLoadingIndicatorSize, QString::fromLatin1(kProfileLoadingAnimation),
                std::nullopt, false, context);
            indicator->setObjectName(QStringLiteral("hv-common-profile-user-loading"));
            return indicator;
        }
        case ProfileUserStatus::Kind::other:
            break;
        }
        auto *empty = new QWidget(context);
        empty->setObjectName(QStringLiteral("hv-common-profile-user-empty"));
        return empty;
    }

    Classifier m_classify;
    Builder m_builder;
    Loader *m_loader = nullptr;
};

} // namespace halvane::frame
