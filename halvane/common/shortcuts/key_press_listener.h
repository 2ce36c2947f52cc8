#pragma once

#include <functional>
#include <memory>

class QKeyEvent;

namespace halvane {

// What a key listener did with an event.
enum class KeyEventResult {
    handled,               // consumed; no later listener is asked
    ignored,               // not consumed; the next listener is asked
    skipRemainingHandlers, // not consumed, but no later listener may see it either
};

// A page-wide key handler. Registries compare listeners by identity (the shared pointer).
struct KeyPressListener
{
    std::function<KeyEventResult(const QKeyEvent &)> onKeyEvent;
    // Not asked while a text input has the keyboard focus.
    bool ignoreWhileTextInputFocused = true;
    // Asked before every non-priority listener.
    bool isPriority = false;
};

using KeyPressListenerPtr = std::shared_ptr<const KeyPressListener>;

// What registering views see of the dispatcher.
class PageWideKeyPressListenerRegistry
{
public:
    virtual ~PageWideKeyPressListenerRegistry() = default;
    virtual void addListener(const KeyPressListenerPtr &listener) = 0;
    virtual void removeListener(const KeyPressListenerPtr &listener) = 0;
};

} // namespace halvane
