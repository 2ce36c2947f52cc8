#include "kestrum_ui_kit/overlay/ui_kit_overlay.h"

#include <QWidget>

namespace kestrum::ui_kit {

QWidget *UIKitOverlay::host(const QWidget *context)
{
    return context ? context->window() : nullptr;
}

void UIKitOverlay::insert(const QWidget *context, QWidget *entry)
{
    QWidget *window = host(context);
    if (!window || !entry)
        return;
    if (entry->parentWidget() != window)
        entry->setParent(window);
    entry->raise();
    entry->show();
}

void UIKitOverlay::remove(QWidget *entry)
{
    if (!entry)
        return;
    entry->hide();
    entry->deleteLater();
}

QPoint UIKitOverlay::mapToHost(const QWidget *widget, const QPoint &point)
{
    QWidget *window = host(widget);
    return window ? widget->mapTo(window, point) : point;
}

} // namespace kestrum::ui_kit
