#pragma once

#include <chrono>
#include <map>
#include <optional>

namespace kestrum::common {

enum class KeyEventKind { down, repeat, up };

struct KeyHoldEvent
{
    KeyEventKind kind = KeyEventKind::down;
    int key = 0;                         // logical key id
    std::chrono::microseconds timeStamp; // since an arbitrary origin
};

// Step scale for a key held down: 1 below 3 s, 2 up to 6 s, 3 from then on. Key-down starts the
// hold; a repeat of another (or no) held key and key-up give nothing.
class KeyHoldHandler
{
public:
    [[nodiscard]] std::optional<double> scaleForEvent(const KeyHoldEvent &event);

private:
    struct SingleKey
    {
        std::optional<int> key;
        std::optional<std::chrono::microseconds> downAt;
    };
    std::map<int, SingleKey> m_keys;
};

} // namespace kestrum::common
