#include "kestrum_ui_kit/menus/ui_kit_popup_menu_item_action.h"

#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>

namespace kestrum::ui_kit {

namespace {
// Triggers the action when the row under it is clicked (a QMenu leaves clicks on widget
// entries to the widget).
class RowClickFilter final : public QObject
{
public:
    RowClickFilter(QWidgetAction *action, QWidget *row) : QObject(row), m_action(action) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::MouseButtonRelease || !m_action)
            return false;
        auto *mouse = static_cast<QMouseEvent *>(event);
        auto *row = static_cast<QWidget *>(watched);
        if (mouse->button() != Qt::LeftButton || !row->rect().contains(mouse->position().toPoint()))
            return false;
        QPointer<QWidgetAction> action = m_action;
        // Close the menu first: the callback may open a dialog or delete the menu.
        for (QWidget *up = row->parentWidget(); up; up = up->parentWidget()) {
            if (auto *menu = qobject_cast<QMenu *>(up)) {
                menu->close();
                break;
            }
        }
        if (action)
            action->trigger();
        return true;
    }

private:
    QPointer<QWidgetAction> m_action;
};
} // namespace

UIKitPopupMenuItemAction::UIKitPopupMenuItemAction(UIKitMenuItemViewIconConfig iconConfig,
                                                   QString text, std::function<void()> onTap,
                                                   std::optional<QString> rightText,
                                                   QObject *parent)
    : QWidgetAction(parent), m_iconConfig(iconConfig), m_text(std::move(text)),
      m_rightText(std::move(rightText))
{
    setText(m_text);
    if (onTap)
        connect(this, &QAction::triggered, this, [onTap = std::move(onTap)] { onTap(); });
}

QWidget *UIKitPopupMenuItemAction::createWidget(QWidget *parent)
{
    auto *row = new UIKitMenuItemView(m_iconConfig, m_text, m_rightText, parent);
    row->setObjectName(QStringLiteral("hv-popup-menu-item"));
    row->setContentsMargins(0, 0, 0, 0);
    row->setFixedHeight(kHeight);
    row->installEventFilter(new RowClickFilter(this, row));
    return row;
}

UIKitPopupMenuItemAction *createPopupMenuItem(UIKitMenuItemViewIconConfig iconConfig, QString text,
                                              std::function<void()> onTap,
                                              std::optional<QString> rightText, QObject *parent)
{
    return new UIKitPopupMenuItemAction(iconConfig, std::move(text), std::move(onTap),
                                        std::move(rightText), parent);
}

} // namespace kestrum::ui_kit
