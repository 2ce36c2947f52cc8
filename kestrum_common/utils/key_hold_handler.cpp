#include "kestrum_common/utils/key_hold_handler.h"

namespace kestrum::common {

std::optional<double> KeyHoldHandler::scaleForEvent(const KeyHoldEvent &event)
{
    SingleKey &single = m_keys[event.key];
    switch (event.kind) {
    case KeyEventKind::down:
        single.key = event.key;
        single.downAt = event.timeStamp;
        return 1.0;
    case KeyEventKind::repeat: {
        if (!single.key || *single.key != event.key || !single.downAt) {
            return std::nullopt;
        }
        const auto heldMs =
            std::chrono::duration_cast<std::chrono::milliseconds>(event.timeStamp - *single.downAt);
        if (heldMs.count() < 3000) {
            return 1.0;
        }
        return heldMs.count() < 6000 ? 2.0 : 3.0;
    }
    case KeyEventKind::up:
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace kestrum::common
