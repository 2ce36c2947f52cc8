#pragma once

#include "halvane/common/shortcuts/key_press_listener.h"
#include "halvane/frame/frame_environment.h"

#include <QPointer>

class QKeyEvent;
class QWidget;

namespace halvane {
class PageWideKeyPressListenerView;
}

namespace halvane::frame {

// The two page-wide keys of every page. Both listeners are passed over while a text input
// has the focus, so typing "?" or Ctrl+K in a field edits the field and opens nothing.

// Shift and the slash key (also a layout whose key there gives "?") toggles the shortcut
// help of the page's shortcut holder.
class ShowKeyboardShortcutsListener
{
public:
    [[nodiscard]] static bool matches(const QKeyEvent &event);
    // The listener view around `child`; the dialog opens over the view's window.
    [[nodiscard]] static PageWideKeyPressListenerView *
    create(QWidget *child, KeyboardShortcutsCubit *cubit, QWidget *parent = nullptr);
};

// Control or Meta with K toggles the global search dialog with the page's extra parameter.
class ShowSearchModalShortcutListener
{
public:
    [[nodiscard]] static bool matches(const QKeyEvent &event);
    [[nodiscard]] static PageWideKeyPressListenerView *create(QWidget *child,
                                                              const FrameEnvironment &env,
                                                              std::optional<QString> extraParams,
                                                              QWidget *parent = nullptr);
};

} // namespace halvane::frame
