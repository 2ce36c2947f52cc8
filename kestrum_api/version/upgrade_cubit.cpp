#include "upgrade_cubit.h"

#include "kestrum_api/version/hv_version_monitor.h"

namespace kestrum::api {

UpgradeCubit::UpgradeCubit(HvVersionMonitor &monitor, QObject *parent)
    : Cubit(UpgradeState{}, parent)
{
    // Any signal, whatever its value, means an upgrade is required.
    m_subscription = connect(&monitor, &HvVersionMonitor::upgradeRequired, this,
                             [this](bool) { emit(UpgradeState{.upgradeRequired = true}); });
}

void UpgradeCubit::onClose()
{
    disconnect(m_subscription);
    Cubit::onClose();
}

} // namespace kestrum::api
