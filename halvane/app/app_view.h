#pragma once

#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <optional>

namespace platform {
class DeepLinkChannel;
}

namespace halvane {

namespace authentication {
class BrowserSignInGate;
}
namespace i18n {
class I18nBloc;
class LocalizationScope;
} // namespace i18n
namespace services {
class ThemeBloc;
class ThemeApplier;
enum class ThemeMode;
} // namespace services

// The innermost app-level element: hosts the routed content (an empty box when there is
// none), follows the theme and the UI language without rebuilding the content, and takes the
// app's deep links. A change between light and dark fades from the old look to the new one
// over 200 ms; the content is kept as it is. A sign-in link is handled by the browser sign-in gate,
// which accepts it only while a browser sign-in started by the app is pending; a failed link never
// stops later ones. A later launch's request to be shown brings the window forward.
class AppView final : public QWidget
{
    Q_OBJECT
public:
    static constexpr const char *kTitle = "Kestrum";
    static constexpr const char *kInitialRoute = "/login";

    struct Config
    {
        QWidget *routedContent = nullptr; // taken over
        services::ThemeBloc *theme = nullptr;
        i18n::I18nBloc *i18n = nullptr;
        authentication::BrowserSignInGate *signInGate = nullptr;
        platform::DeepLinkChannel *deepLinks = nullptr;
        std::optional<QUrl> initialLink;
    };

    explicit AppView(Config config, QWidget *parent = nullptr);
    ~AppView() override;

    static constexpr int kThemeFadeMs = 200;

    [[nodiscard]] QWidget *routedContent() const { return m_content; }
    // The picture of the old look while a theme change fades out; null otherwise.
    [[nodiscard]] QWidget *themeFade() const { return m_themeFade; }
    // Hands one link to the gate; true when it started a sign-in.
    bool processAppLink(const QUrl &link);

private:
    void bringForward();
    void fadeThemeChange(services::ThemeMode mode);

    Config m_config;
    QPointer<QWidget> m_content;
    services::ThemeApplier *m_themeApplier = nullptr;
    i18n::LocalizationScope *m_localization = nullptr;
    QPointer<QWidget> m_themeFade;
};

} // namespace halvane
