#pragma once

#include "halvane/authentication/auth0_social_login.h"
#include "halvane/services/telemetry/app_package_info.h"

#include "kestrum_common/login/auth_otp_login_repository.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <typeindex>
#include <unordered_map>

class QNetworkAccessManager;
class QWidget;

namespace kestrum::api {
class ApiTokenManager;
class CredentialStore;
class HvVersionMonitor;
class Swagger;
} // namespace kestrum::api
namespace kestrum::common {
class CommonS;
}
namespace kestrum::core {
class Clock;
class PreferencesStore;
class PreferencesStoreAsync;
} // namespace kestrum::core
namespace platform {
class DeepLinkChannel;
class SupportChatClient;
} // namespace platform

namespace halvane {

class AppView;
class CurrentRouteBloc;
class PageTable;
struct ShellServices;
namespace frame {
struct FrameEnvironment;
}

// The root composition: every app-wide service, repository and state holder, created once in
// a fixed order (base services, the current user, repositories, state holders, then the app
// view innermost) and destroyed in the reverse order. Everything is found by its type.
class AppRoot final : public QObject
{
    Q_OBJECT
public:
    struct Config
    {
        kestrum::core::PreferencesStore *preferences = nullptr;           // required
        kestrum::core::PreferencesStoreAsync *preferencesAsync = nullptr; // required
        // The sequence viewer draws through a 3D canvas; off where no GL view may be shown.
        bool sequenceViewer3dCanvas = true;
        // The OS credential service with its file fallback when absent.
        std::unique_ptr<kestrum::api::CredentialStore> credentials;
        // Deployment values unless given (tests point them at local servers).
        std::optional<QUrl> apiBaseUrl;
        std::optional<kestrum::common::OtpIdentityProvider> identityProvider;
        kestrum::core::Clock *clock = nullptr; // the system clock when absent
        authentication::UrlOpener openUrl;     // the desktop opener when absent
        platform::DeepLinkChannel *deepLinks = nullptr;
        std::optional<QUrl> initialLink;
        // An app address the router opens first instead of its start address (the runner's
        // development aid); the route guard treats it as any other address.
        std::optional<QString> firstRoute;
        // The routed content the app view hosts, made once the state holders exist; the
        // shell's router over the current route when absent.
        std::function<QWidget *(AppRoot &root)> routedContent;
        // The running program's version and build number; nothing when the host cannot tell
        // (the left navigation then shows no version line).
        std::optional<services::AppPackageInfo> packageInfo;
    };

    explicit AppRoot(Config config, QObject *parent = nullptr);
    ~AppRoot() override;

    // The app-wide object of that type; null when the root holds none.
    template <typename T> [[nodiscard]] T *find() const
    {
        const auto found = m_byType.find(std::type_index(typeid(T)));
        return found == m_byType.end() ? nullptr : static_cast<T *>(found->second);
    }
    template <typename T> [[nodiscard]] T &get() const
    {
        T *object = find<T>();
        Q_ASSERT(object);
        return *object;
    }

    [[nodiscard]] AppView *view() const { return m_view; }
    // Creates the app view (once) and returns it; the caller shows it and owns it.
    AppView *createView();

    // What the page frame's toolbar and left navigation use of the root's holders and
    // operations, and what the shell reads; both refer to objects the root keeps.
    [[nodiscard]] frame::FrameEnvironment frameEnvironment() const;
    [[nodiscard]] ShellServices shellServices() const;

private:
    // Owns the object for the root's life; keep() also makes it findable by its type.
    template <typename T> T &own(std::unique_ptr<T> object);
    template <typename T> T &keep(std::unique_ptr<T> object);
    template <typename T> void provide(T &object)
    {
        m_byType[std::type_index(typeid(T))] = &object;
    }

    std::vector<std::shared_ptr<void>> m_owned; // destroyed in reverse creation order
    std::unordered_map<std::type_index, void *> m_byType;
    Config m_config;
    QPointer<AppView> m_view;
    std::shared_ptr<const PageTable> m_pageTable;
    std::shared_ptr<const kestrum::common::CommonS> m_commonTexts;
    std::weak_ptr<platform::SupportChatClient> m_supportChat;
};

} // namespace halvane
