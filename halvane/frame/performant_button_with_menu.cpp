#include "halvane/frame/performant_button_with_menu.h"

#include "halvane/frame/small_interaction_views.h"

#include <QAction>
#include <QMenu>
#include <QVBoxLayout>

namespace halvane::frame {

PerformantButtonWithMenu::PerformantButtonWithMenu(QString text, kestrum::ui_kit::TextStyle style,
                                                   ItemBuilder items, Qt::CursorShape cursor,
                                                   QWidget *parent)
    : QWidget(parent), m_items(std::move(items)),
      m_button(new PerformantButton(
          std::move(text), std::move(style), [this] { openMenu(); }, cursor, this))
{
    setObjectName(QStringLiteral("hv-common-performant-button-with-menu"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_button);
}

PerformantButtonWithMenu::~PerformantButtonWithMenu()
{
    delete m_menu.data();
}

QMenu *PerformantButtonWithMenu::menu() const
{
    return m_menu;
}

MenuAnchor PerformantButtonWithMenu::anchor() const
{
    const QWidget *host = window();
    const QPoint topLeft = m_button->mapTo(host, QPoint(0, 0));
    return {topLeft.x(), topLeft.y(), host->width() - (topLeft.x() + m_button->width()),
            host->height() - (topLeft.y() + m_button->height())};
}

void PerformantButtonWithMenu::openMenu()
{
    QList<QAction *> actions = m_items ? m_items(this) : QList<QAction *>{};
    actions.removeAll(nullptr);
    if (actions.isEmpty())
        return;
    // One menu at a time: a tap while a menu is still up replaces it.
    delete m_menu.data();
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("hv-common-performant-button-menu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (QAction *action : actions) {
        if (!action->parent())
            action->setParent(menu);
        menu->addAction(action);
    }
    m_menu = menu;
    menu->popup(m_button->mapToGlobal(QPoint(0, 0)));
}

} // namespace halvane::frame
