#include "kestrum_core/state/state_holder.h"

#include "kestrum_telemetry/kestrum_telemetry_logger.h"

namespace kestrum::core {

StateHolder::StateHolder(QObject *parent)
    : QObject(parent)
{
}

StateHolder::~StateHolder() = default;

void StateHolder::close()
{
    if (m_closed)
        return;
    m_closed = true;
    onClose();
    Q_EMIT closed();
}

void StateHolder::onError(const std::exception_ptr &error)
{
    telemetry::debugPrintAndCaptureException(error);
}

} // namespace kestrum::core
