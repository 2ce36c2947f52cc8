#pragma once

#include "kestrum_api/version/upgrade_state.h"

#include "kestrum_core/state/cubit.h"

#include <QMetaObject>

namespace kestrum::api {

class HvVersionMonitor;

// Turns the version monitor's signal into the app-wide upgrade state. Once an upgrade is
// required it stays required until the app restarts.
class UpgradeCubit final : public core::Cubit<UpgradeState>
{
    Q_OBJECT

public:
    explicit UpgradeCubit(HvVersionMonitor &monitor, QObject *parent = nullptr);

protected:
    void onClose() override;

private:
    QMetaObject::Connection m_subscription;
};

} // namespace kestrum::api
