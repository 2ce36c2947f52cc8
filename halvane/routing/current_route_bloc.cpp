#include "halvane/routing/current_route_bloc.h"

#include "halvane/common/query_params/legacy_hv_hash_decoder.h"
#include "halvane/common/query_params/safe_local_redirect.h"
#include "halvane/common/utils/format_exception.h"
#include "halvane/routing/route_paths.h"
#include "halvane/routing/content_paths.h"
#include "halvane/routing/platform_navigation_service.h"
#include "halvane/routing/routes_config.h"
#include "halvane/users/current_user_repository.h"

#include "kestrum_api/runtime/api_date_time.h"
#include "kestrum_telemetry/kestrum_telemetry_logger.h"

#include <QUrl>

#include <stdexcept>

namespace halvane {

using authentication::AuthenticationAuthenticated;
using authentication::AuthenticationState;
using authentication::AuthenticationUnauthenticated;
using authentication::AuthenticationUnknown;

namespace {

template <typename T> bool is(const RoutePath &path)
{
    return dynamic_cast<const T *>(&path) != nullptr;
}

CurrentRouteKnown single(const RoutePathPtr &path)
{
    return CurrentRouteKnown{RouteStack{path}, 0};
}

// Users who joined after this instant choose a handle before anything else.
std::int64_t handlePickerCutoffMicros()
{
    static const std::int64_t cutoff =
        kestrum::api::ApiDateTime::fromLocal(2026, 4, 1, 0, 0, 0)->microsecondsSinceEpoch();
    return cutoff;
}

} // namespace

bool routeStacksEqual(const RouteStack &a, const RouteStack &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a.at(i) == b.at(i))
            continue;
        if (!a.at(i) || !b.at(i) || !(*a.at(i) == *b.at(i)))
            return false;
    }
    return true;
}

CurrentRouteBloc::CurrentRouteBloc(AuthenticationStateHolder &authentication,
                                   const LegacyHvHashDecoder *legacyHandleDecoder,
                                   users::CurrentUserRepository &currentUser,
                                   PlatformNavigationService &platformNavigation, QObject *parent)
    : Bloc(CurrentRouteInitial{QStringLiteral("/")}, parent), m_authentication(authentication),
      m_legacyHandleDecoder(legacyHandleDecoder), m_currentUser(currentUser),
      m_platformNavigation(platformNavigation)
{
    on<CurrentRouteNewRouteRequested>([this](const CurrentRouteNewRouteRequested &event,
                                             Emitter emit) { onNewRoute(event, emit); });
    on<CurrentRoutePushRequested>(
        [this](const CurrentRoutePushRequested &event, Emitter emit) { onPush(event, emit); });
    on<CurrentRoutePushReplacementRequested>(
        [this](const CurrentRoutePushReplacementRequested &event, Emitter emit) {
            onReplace(event, emit);
        });
    on<CurrentRoutePopRequested>(
        [this](const CurrentRoutePopRequested &, Emitter emit) { onPop(emit); });
    m_authenticationSubscription = m_authentication.listen(
        this, [this](const AuthenticationState &state) { onAuthenticationChanged(state); });
}

void CurrentRouteBloc::onClose()
{
    m_authenticationSubscription.cancel();
    Bloc::onClose();
}

void CurrentRouteBloc::updateWebUrl(const QString &address, bool replace) const
{
    m_platformNavigation.selectMultiEntryHistory();
    m_platformNavigation.reportLocation(QUrl(address), replace);
}

bool CurrentRouteBloc::isPublic(const RoutePath &path)
{
    return is<LoginPath>(path) || is<HomePath>(path) || is<PublicDatasetViewerPath>(path) ||
           is<PapersPath>(path) || is<ArticlePath>(path) || is<McapViewerDemoPath>(path);
}

RouteStack CurrentRouteBloc::readStack(const QString &address) const
{
    RouteStackOptions options;
    options.currentUserHandle = m_currentUser.handle();
    options.knownOrganizationSlugs = m_knownOrganizationSlugs;
    return getRouteStack(address, m_currentUser.user(), m_legacyHandleDecoder, options);
}

void CurrentRouteBloc::onNewRoute(const CurrentRouteNewRouteRequested &event, const Emitter &emit)
{
    if (std::holds_alternative<AuthenticationUnknown>(m_authentication.state())) {
        emit(CurrentRouteInitial{event.configuration});
        return;
    }
    RouteStack stack;
    try {
        stack = readStack(event.configuration);
    } catch (const std::exception &error) {
        // An address the route table cannot read leaves the app where it is.
        kestrum::telemetry::debugPrintException(error);
        return;
    }
    if (stack.isEmpty())
        return;
    if (const auto *add = std::get_if<AddToBrowserHistory>(&event.browserHistoryConfig))
        updateWebUrl(event.configuration, add->replace);
    emit(guard(stack, int(stack.size()) - 1));
}

void CurrentRouteBloc::onPush(const CurrentRoutePushRequested &event, const Emitter &emit)
{
    const auto *known = std::get_if<CurrentRouteKnown>(&state());
    if (!known || !event.path)
        return;
    RouteStack stack = known->stack.mid(0, known->currentIndex + 1);
    stack.append(event.path);
    updateWebUrl(event.path->fullUrl(), false);
    emit(guard(stack, int(stack.size()) - 1));
}

void CurrentRouteBloc::onReplace(const CurrentRoutePushReplacementRequested &event,
                                 const Emitter &emit)
{
    const auto *known = std::get_if<CurrentRouteKnown>(&state());
    if (!known || !event.path || known->currentIndex <= 0)
        return;
    RouteStack stack = known->stack.mid(0, known->currentIndex);
    if (!(stack.last() && *stack.last() == *event.path))
        stack.append(event.path);
    const int index = int(stack.size()) - 1;
    updateWebUrl(stack.at(index)->fullUrl(), false);
    emit(guard(stack, index));
}

void CurrentRouteBloc::onPop(const Emitter &emit)
{
    const auto *known = std::get_if<CurrentRouteKnown>(&state());
    if (!known || known->currentIndex <= 0 || known->currentIndex >= known->stack.size())
        return;
    const RouteStack stack = known->stack;
    const int index = known->currentIndex - 1;
    updateWebUrl(stack.at(index)->fullUrl(), false);
    emit(guard(stack, index));
}

const kestrum::api::User &CurrentRouteBloc::requireUser() const
{
    if (!m_currentUser.user())
        throw std::logic_error("Signed in without a current user");
    return *m_currentUser.user();
}

CurrentRouteKnown CurrentRouteBloc::guard(const RouteStack &stack, int index) const
{
    const RoutePathPtr current = stack.at(index);
    const AuthenticationState &auth = m_authentication.state();
    if (std::holds_alternative<AuthenticationUnauthenticated>(auth)) {
        if (isPublic(*current))
            return CurrentRouteKnown{stack, index};
        const auto login = makeRoutePath<LoginPath>(current->fullUrl());
        updateWebUrl(login->fullUrl(), false);
        return single(login);
    }
    if (!std::holds_alternative<AuthenticationAuthenticated>(auth))
        return CurrentRouteKnown{stack, index};

    const kestrum::api::User &user = requireUser();
    if (user.inWaitlist.value_or(false)) {
        if (!isPublic(*current) || is<HomePath>(*current))
            return goToWaitList();
        updateWebUrl(current->fullUrl(), false);
        return single(current);
    }
    const auto &handle = m_currentUser.handle();
    if (!is<HandlePickerPath>(*current) && (!handle || handle->isEmpty()) && user.dateJoined &&
        user.dateJoined->microsecondsSinceEpoch() > handlePickerCutoffMicros()) {
        updateWebUrl(QStringLiteral("/onboarding/username"), false);
        return single(makeRoutePath<HandlePickerPath>());
    }
    const auto *login = dynamic_cast<const LoginPath *>(current.get());
    if (login && !login->redirectPath().isEmpty()) {
        const QString target = safeLocalRedirect(login->redirectPath(), QString());
        if (!target.isEmpty())
            return goToPostLoginRedirect(target);
    }
    if (login || is<WaitListPath>(*current) || is<ValidateEmailPath>(*current)) {
        updateWebUrl(QStringLiteral("/"), false);
        return single(makeRoutePath<HomePath>());
    }
    return CurrentRouteKnown{stack, index};
}

CurrentRouteKnown CurrentRouteBloc::goToWaitList() const
{
    const auto waitList = makeRoutePath<WaitListPath>();
    updateWebUrl(waitList->fullUrl(), false);
    return single(waitList);
}

CurrentRouteKnown CurrentRouteBloc::goToPostLoginRedirect(const QString &address) const
{
    const RouteStack stack = readStack(address);
    if (stack.isEmpty() || is<LoginPath>(*stack.last())) {
        updateWebUrl(QStringLiteral("/"), false);
        return single(makeRoutePath<HomePath>());
    }
    updateWebUrl(stack.last()->fullUrl(), false);
    return guard(stack, int(stack.size()) - 1);
}

void CurrentRouteBloc::onAuthenticationChanged(const AuthenticationState &authState)
{
    if (isClosed())
        return;
    const auto *initial = std::get_if<CurrentRouteInitial>(&state());
    if (initial && !std::holds_alternative<AuthenticationUnknown>(authState)) {
        add(CurrentRouteNewRouteRequested{initial->address, AddToBrowserHistory{false}});
        return;
    }
    const auto *known = std::get_if<CurrentRouteKnown>(&state());
    const RoutePathPtr current = known ? known->currentPath() : RoutePathPtr();
    if (std::holds_alternative<AuthenticationUnauthenticated>(authState)) {
        const LoginPath login(current ? current->fullUrl() : QString());
        add(CurrentRouteNewRouteRequested::path(login, DoNotAddToBrowserHistory{}));
        return;
    }
    if (std::holds_alternative<AuthenticationAuthenticated>(authState) && known) {
        const RoutePathPtr path = current ? current : makeRoutePath<HomePath>();
        add(CurrentRouteNewRouteRequested::path(*path, AddToBrowserHistory{false}));
    }
}

std::optional<QString> CurrentRouteBloc::handleOfCurrentPath(const RoutePath &path) const
{
    if (const auto *content = dynamic_cast<const ProfileContentPath *>(&path))
        return content->profilePath().handle();
    if (const auto *profile = dynamic_cast<const ProfilePath *>(&path))
        return profile->handle();
    const auto *unknown = dynamic_cast<const UnknownPath *>(&path);
    if (!unknown)
        return std::nullopt;
    const QUrl url(unknown->from(), QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    const QStringList segments = url.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (segments.isEmpty() || !segments.first().startsWith(QLatin1Char('@')))
        return std::nullopt;
    QString handle = QUrl::fromPercentEncoding(segments.first().toUtf8()).mid(1);
    if (handle.startsWith(QStringLiteral("hv@"))) {
        if (!m_legacyHandleDecoder)
            return std::nullopt;
        try {
            handle = m_legacyHandleDecoder->decode(handle);
        } catch (const FormatException &) {
            return std::nullopt;
        }
    }
    return handle;
}

void CurrentRouteBloc::onKnownOrganizationSlugsChanged(const std::optional<QSet<QString>> &slugs)
{
    if (isClosed())
        return;
    m_knownOrganizationSlugs = slugs;
    const auto *known = std::get_if<CurrentRouteKnown>(&state());
    if (!slugs || slugs == m_lastActedOrganizationSlugs || !known)
        return;
    m_lastActedOrganizationSlugs = slugs;
    const RoutePathPtr current = known->currentPath();
    if (!current)
        return;
    const auto handle = handleOfCurrentPath(*current);
    if (!handle || !slugs->contains(*handle))
        return;
    const auto *unknown = dynamic_cast<const UnknownPath *>(current.get());
    add(CurrentRouteNewRouteRequested{unknown ? unknown->from() : current->fullUrl(),
                                      AddToBrowserHistory{false}});
}

} // namespace halvane
