#pragma once

#include "halvane/shell/performance_graph.h"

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

// The place of a warning about missing graphics acceleration. It consults the platform
// checker when created; the desktop app never shows a warning, so its flag stays false.
class GraphicsAccelerationWarningCheck final
{
public:
    GraphicsAccelerationWarningCheck();

    [[nodiscard]] bool warningShown() const { return m_warningShown; }
    [[nodiscard]] const QString &platformName() const { return m_platformName; }

private:
    QString m_platformName;
    bool m_warningShown = false;
};

// Lays the rendering performance graph over `host` for staff users who switched it on, and
// resets the staff debug switches when the signed-in user loses debug access (signs out or
// is not staff), so that a later user does not inherit them.
class HvPerformanceOverlay final : public QObject
{
    Q_OBJECT
public:
    // Without a host nothing is drawn; the switches are still reset.
    HvPerformanceOverlay(users::CurrentUserBloc &currentUser, kestrum::common::DebugCubit &debug,
                         QWidget *host = nullptr, QObject *parent = nullptr);
    ~HvPerformanceOverlay() override;

    // Staff users who switched it on.
    [[nodiscard]] bool overlayShown() const;
    // The graph while it is shown, else null.
    [[nodiscard]] PerformanceGraph *graph() const { return m_graph; }
    // Keeps the graph over the host's other children and in its top-right corner.
    void place();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh();
    void refreshGraph();

    QPointer<users::CurrentUserBloc> m_currentUser;
    QPointer<kestrum::common::DebugCubit> m_debug;
    QPointer<QWidget> m_host;
    QPointer<PerformanceGraph> m_graph;
    bool m_hadDebugAccess = false;
};

} // namespace halvane
