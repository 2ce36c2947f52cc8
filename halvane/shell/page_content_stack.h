#pragma once

#include "halvane/shell/route_page_content.h"

#include <QPointer>
#include <QWidget>

#include <map>

namespace halvane {

class CurrentRouteBloc;

// Holds one page content: builds nothing until the page is first current, then creates and
// keeps the page's state. A hidden page keeps its state but is neither painted nor clickable.
class LazyPageContentHolder final : public QWidget
{
    Q_OBJECT
public:
    LazyPageContentHolder(RoutePageContentPtr content, CurrentRouteBloc &currentRoute,
                          QWidget *parent = nullptr);

    void setCurrent(bool current);

    [[nodiscard]] const RoutePageContentPtr &content() const { return m_content; }
    [[nodiscard]] bool wasShown() const { return m_wasShown; }
    // The page's state; null until the page was first current.
    [[nodiscard]] RoutePageContentState *state() const { return m_state; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    RoutePageContentPtr m_content;
    CurrentRouteBloc &m_currentRoute;
    bool m_wasShown = false;
    RoutePageContentState *m_state = nullptr;
};

// The page contents of the route stack, one above the other in stack order; only the
// current page is visible. Holders follow their content object, so a page whose content is
// kept keeps its state.
class PageContentStack final : public QWidget
{
    Q_OBJECT
public:
    explicit PageContentStack(CurrentRouteBloc &currentRoute, QWidget *parent = nullptr);

    // Shows `contents` in order with the page of `currentPath` visible; holders of contents
    // no longer present are destroyed with their states.
    void update(const QList<RoutePageContentPtr> &contents, const RoutePathPtr &currentPath);

    [[nodiscard]] QList<LazyPageContentHolder *> holders() const { return m_order; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    CurrentRouteBloc &m_currentRoute;
    QList<LazyPageContentHolder *> m_order;
};

} // namespace halvane
