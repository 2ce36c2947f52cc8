#pragma once

#include "halvane/services/maintenance/maintenance_state.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QToolButton;

namespace halvane {

namespace services {
class MaintenanceCubit;
}

// The banner text: "Scheduled maintenance", the countdown, the expected downtime and the
// message, as far as they are known.
[[nodiscard]] QString maintenanceBannerText(const services::MaintenanceState &state);

// The strip above a signed-in user's page while maintenance is scheduled within a day,
// coloured by how close it is; the far (info) tier can be closed.
class MaintenanceWarningBanner final : public QWidget
{
    Q_OBJECT
public:
    static constexpr QRgb kInfoColor = 0xFFA422E1;
    static constexpr QRgb kWarningColor = 0xFFF7B100;
    static constexpr QRgb kUrgentColor = 0xFFD93636;

    explicit MaintenanceWarningBanner(services::MaintenanceCubit &cubit, QWidget *parent = nullptr);

private:
    void refresh();

    QPointer<services::MaintenanceCubit> m_cubit;
    QLabel *m_icon = nullptr;
    QLabel *m_text = nullptr;
    QToolButton *m_close = nullptr;
};

// Laid over the whole app: invisible and letting input through unless maintenance is
// running (and not a dry run); then it fills the window with the maintenance page and takes
// all pointer and keyboard input.
class MaintenanceOverlay final : public QWidget
{
    Q_OBJECT
public:
    explicit MaintenanceOverlay(services::MaintenanceCubit &cubit, QWidget *parent = nullptr);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh();

    QPointer<services::MaintenanceCubit> m_cubit;
    QLabel *m_message = nullptr;
    QLabel *m_duration = nullptr;
};

} // namespace halvane
