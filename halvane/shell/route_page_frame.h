#pragma once

#include "halvane/routing/route_path.h"
#include "halvane/shell/route_page_frame_bloc.h"
#include "halvane/shell/shell_services.h"
#include "halvane/shell/staff_border_banner.h"

#include "kestrum_core/state/state_holder.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace halvane {

class KeyboardShortcutsCubit;
class NotificationsPopupView;
class PageWideKeyPressListenerView;
class PageWideKeyboardEventsDispatcher;

// The one frame around the current page: the window title, the border banner of staff and
// coworker sessions, the upgrade, maintenance and organization billing banners of a signed-in
// user, the toolbar the current page declares, the left navigation, the page stack with the
// notifications over it, and the two page-wide keys (Shift+/ for the shortcut help of the
// frame's shortcut holder, Ctrl or Meta+K for the global search scoped to the current
// dataset). The frame shows the configuration of the bloc bound last; until a page binds, the
// page stack is laid out but invisible and there is neither toolbar nor left navigation. The
// toolbar items are built again only when another bloc binds or the bound bloc's builders or
// flags change; items that show changing state follow their own holders.
class RoutePageFrame final : public QWidget
{
    Q_OBJECT
public:
    RoutePageFrame(QWidget *child, ShellServices services, QWidget *parent = nullptr);

    // Binds `bloc` to the nearest frame enclosing `context`; nothing when there is none.
    static void bindToBloc(QWidget *context, RoutePageFrameBloc *bloc);
    // The nearest frame enclosing `context`, or null.
    [[nodiscard]] static RoutePageFrame *of(const QWidget *context);
    // The shortcut holder of the nearest frame enclosing `context`, or null.
    [[nodiscard]] static KeyboardShortcutsCubit *shortcutsOf(const QWidget *context);
    ~RoutePageFrame() override;

    void setRoutePath(RoutePathPtr routePath);
    void bind(RoutePageFrameBloc *bloc);

    [[nodiscard]] RoutePageFrameBloc *boundBloc() const { return m_bound; }
    [[nodiscard]] const RoutePathPtr &routePath() const { return m_routePath; }
    [[nodiscard]] const std::optional<StaffBorderBanner> &borderBanner() const
    {
        return m_borderBanner;
    }
    // The frame's own shortcut holder; pages register their shortcut contexts with it.
    [[nodiscard]] KeyboardShortcutsCubit *shortcuts() const { return m_shortcuts; }
    // The dataset slug the global search is scoped to on the current page.
    [[nodiscard]] std::optional<QString> searchScope() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refreshUser();
    void refreshToolbar();
    void clearToolbarItems();
    void installSearchListener();

    ShellServices m_services;
    QPointer<RoutePageFrameBloc> m_bound;
    QMetaObject::Connection m_boundConnection;
    // The bloc and configuration the toolbar's items were built from: binding the same bloc
    // again or a state with the same builders keeps the items (and whatever they show).
    QPointer<RoutePageFrameBloc> m_toolbarBloc;
    std::optional<RoutePageFrameConfig> m_toolbarConfig;
    RoutePathPtr m_routePath;
    std::optional<StaffBorderBanner> m_borderBanner;

    QVBoxLayout *m_layout = nullptr;
    QLabel *m_bannerLabel = nullptr;
    QWidget *m_noticeBanners = nullptr;
    QWidget *m_toolbar = nullptr;
    QHBoxLayout *m_toolbarLeft = nullptr;
    QHBoxLayout *m_toolbarCenter = nullptr;
    QHBoxLayout *m_toolbarRight = nullptr;
    QWidget *m_leftNavigation = nullptr;
    QWidget *m_body = nullptr;
    KeyboardShortcutsCubit *m_shortcuts = nullptr;
    PageWideKeyboardEventsDispatcher *m_dispatcher = nullptr;
    QWidget *m_scaffold = nullptr;
    PageWideKeyPressListenerView *m_helpListener = nullptr;
    PageWideKeyPressListenerView *m_searchListener = nullptr;
    NotificationsPopupView *m_notifications = nullptr;
};

} // namespace halvane
