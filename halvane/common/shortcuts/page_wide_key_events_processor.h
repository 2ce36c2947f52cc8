#pragma once

#include "halvane/common/shortcuts/key_press_listener.h"

#include <functional>
#include <vector>

class QWidget;

namespace halvane {

// The ordered listener list of the page-wide dispatcher: priority listeners first, each
// group in registration order. Listeners register and unregister while views are built or
// destroyed, never during a dispatch.
class PageWideKeyEventsProcessor final : public PageWideKeyPressListenerRegistry
{
public:
    // The focus test is replaceable for tests; by default it asks the application.
    explicit PageWideKeyEventsProcessor(std::function<bool()> isTextInputFocused = {});

    void addListener(const KeyPressListenerPtr &listener) override;
    void removeListener(const KeyPressListenerPtr &listener) override;
    void clear() { m_listeners.clear(); }
    [[nodiscard]] const std::vector<KeyPressListenerPtr> &listeners() const { return m_listeners; }

    // Offers the event to the listeners in order until one returns handled or
    // skipRemainingHandlers; ignored when none does (the event keeps bubbling).
    KeyEventResult onKeyEvent(const QKeyEvent &event) const;

    // Whether the focus widget, or one of its ancestors, is a text input.
    [[nodiscard]] static bool isTextInputWidget(const QWidget *focusWidget);
    [[nodiscard]] static bool applicationTextInputFocused();

private:
    std::vector<KeyPressListenerPtr> m_listeners;
    std::function<bool()> m_isTextInputFocused;
};

} // namespace halvane
