#pragma once

#include <QPointer>
#include <QWidget>

namespace kestrum::api {
class UpgradeCubit;
}
namespace kestrum::common {
class DebugCubit;
}

namespace halvane {

namespace users {
class CurrentUserBloc;
}

// The place of the upgrade notice above a signed-in user's page. The desktop app keeps the
// upgrade state but draws no notice, so this stays empty and hidden.
class UpgradeBanner final : public QWidget
{
    Q_OBJECT
public:
    explicit UpgradeBanner(kestrum::api::UpgradeCubit *cubit = nullptr, QWidget *parent = nullptr);

private:
    QPointer<kestrum::api::UpgradeCubit> m_cubit;
};

// The place of a warning about missing graphics acceleration; the desktop app never shows
// one, so its flag stays false.
class GraphicsAccelerationWarningCheck final
{
public:
    [[nodiscard]] bool warningShown() const { return m_warningShown; }

private:
    bool m_warningShown = false;
};

// Resets the staff debug switches when the signed-in user loses debug access (signs out or
// is not staff), so that a later user does not inherit them. The toolkit has no rendering
// performance overlay of its own to lay over the app here.
class HvPerformanceOverlay final : public QObject
{
    Q_OBJECT
public:
    HvPerformanceOverlay(users::CurrentUserBloc &currentUser, kestrum::common::DebugCubit &debug,
                         QObject *parent = nullptr);

    // Staff users who switched it on.
    [[nodiscard]] bool overlayShown() const;

private:
    void refresh();

    QPointer<users::CurrentUserBloc> m_currentUser;
    QPointer<kestrum::common::DebugCubit> m_debug;
    bool m_hadDebugAccess = false;
};

} // namespace halvane
