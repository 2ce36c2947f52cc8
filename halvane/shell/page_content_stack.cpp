#include "halvane/shell/page_content_stack.h"

#include <QResizeEvent>

namespace halvane {

LazyPageContentHolder::LazyPageContentHolder(RoutePageContentPtr content,
                                             CurrentRouteBloc &currentRoute, QWidget *parent)
    : QWidget(parent), m_content(std::move(content)), m_currentRoute(currentRoute)
{
    hide();
}

void LazyPageContentHolder::setCurrent(bool current)
{
    if (current && !m_wasShown) {
        m_wasShown = true;
        m_state = m_content->createState();
        m_state->setParent(this);
        m_state->setGeometry(rect());
        m_state->attach(m_currentRoute);
        m_state->show();
    }
    setVisible(current && m_wasShown);
    if (current)
        raise();
}

void LazyPageContentHolder::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_state)
        m_state->setGeometry(rect());
}

PageContentStack::PageContentStack(CurrentRouteBloc &currentRoute, QWidget *parent)
    : QWidget(parent), m_currentRoute(currentRoute)
{
    setObjectName(QStringLiteral("hv-page-content-stack"));
}

void PageContentStack::update(const QList<RoutePageContentPtr> &contents,
                              const RoutePathPtr &currentPath)
{
    QList<LazyPageContentHolder *> order;
    QList<LazyPageContentHolder *> previous = m_order;
    for (const RoutePageContentPtr &content : contents) {
        const auto found =
            std::find_if(previous.begin(), previous.end(), [&](LazyPageContentHolder *holder) {
                return holder->content() == content;
            });
        if (found != previous.end()) {
            order.append(*found);
            previous.erase(found);
        } else {
            auto *holder = new LazyPageContentHolder(content, m_currentRoute, this);
            holder->setGeometry(rect());
            order.append(holder);
        }
    }
    // Pages that left the stack leave with their states.
    for (LazyPageContentHolder *gone : previous)
        delete gone;
    m_order = order;

    const RouteGlobalKey currentKey = currentPath ? currentPath->getGlobalKey() : RouteGlobalKey{};
    for (LazyPageContentHolder *holder : m_order) {
        holder->raise();
        const bool current =
            currentPath && holder->content()->routePath()->getGlobalKey() == currentKey;
        holder->setCurrent(current);
    }
    // The current page sits above every other one.
    for (LazyPageContentHolder *holder : m_order) {
        if (holder->isVisible())
            holder->raise();
    }
}

void PageContentStack::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    for (LazyPageContentHolder *holder : m_order)
        holder->setGeometry(rect());
}

} // namespace halvane
