#pragma once

#include <QPoint>

class QWidget;

namespace kestrum::ui_kit {

// The window's own overlay layer: popups, tooltips, dialogs and snackbars are children of the
// top-level window, raised above its content, so a grab of the window shows them and hover
// works with synthetic events in tests.
class UIKitOverlay final
{
public:
    [[nodiscard]] static QWidget *host(const QWidget *context);
    // Reparents the entry onto the host of the context, raises and shows it.
    static void insert(const QWidget *context, QWidget *entry);
    // Hides the entry at once and deletes it later: safe while its window is hiding or
    // deleting its children.
    static void remove(QWidget *entry);
    // A point of the widget in the host's coordinates.
    [[nodiscard]] static QPoint mapToHost(const QWidget *widget, const QPoint &point);
};

} // namespace kestrum::ui_kit
