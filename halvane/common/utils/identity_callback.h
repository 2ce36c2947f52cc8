#pragma once

#include <functional>
#include <memory>

namespace halvane {

// A callback compared by identity, so that states and configs holding callbacks keep value
// equality (two holders are equal when they hold the very same callback).
class IdentityCallback
{
public:
    IdentityCallback() = default;
    explicit IdentityCallback(std::function<void()> callback)
        : m_callback(callback ? std::make_shared<const std::function<void()>>(std::move(callback))
                              : nullptr)
    {}

    explicit operator bool() const { return static_cast<bool>(m_callback); }
    void operator()() const
    {
        if (m_callback)
            (*m_callback)();
    }
    bool operator==(const IdentityCallback &) const = default;

private:
    std::shared_ptr<const std::function<void()>> m_callback;
};

} // namespace halvane
