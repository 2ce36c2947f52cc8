#include "halvane/shell/route_page_frame.h"

#include "halvane/common/notifications/ks_notification_bloc.h"
#include "halvane/common/shortcuts/keyboard_shortcuts_cubit.h"
#include "halvane/common/shortcuts/page_wide_key_press_listener_view.h"
#include "halvane/common/shortcuts/page_wide_keyboard_events_dispatcher.h"
#include "halvane/frame/global_shortcut_listeners.h"
#include "halvane/frame/keyboard_shortcuts_help_dialog.h"
#include "halvane/frame/left_nav_menu_expanded.h"
#include "halvane/frame/rebuilding_view.h"
#include "halvane/frame/toolbar.h"
#include "halvane/routing/content_paths.h"
#include "halvane/shell/notifications_popup_view.h"
#include "halvane/shell/route_page_frame_bloc.h"
#include "halvane/shell/toolbar_help_controls.h"
#include "halvane/users/current_user_bloc.h"

#include "kestrum_common/utils/debug_cubit.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace halvane {

namespace {
constexpr int kBorderWidth = 2;

// Whether two configurations build the same toolbar: the same builders and flags.
bool sameToolbarFrameConfig(const RoutePageFrameConfig &a, const RoutePageFrameConfig &b)
{
    return a.toolbarConfig == b.toolbarConfig && a.showAddNewButton == b.showAddNewButton &&
           a.minimalToolbar == b.minimalToolbar;
}
} // namespace

RoutePageFrame::RoutePageFrame(QWidget *child, ShellServices services, QWidget *parent)
    : QWidget(parent), m_services(std::move(services))
{
    setObjectName(QStringLiteral("hv-page-frame"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);

    m_bannerLabel = new QLabel(this);
    m_bannerLabel->setObjectName(QStringLiteral("hv-page-frame-border-banner"));
    m_bannerLabel->setTextFormat(Qt::PlainText);
    m_bannerLabel->setAlignment(Qt::AlignCenter);
    m_bannerLabel->hide();
    m_layout->addWidget(m_bannerLabel);

    m_noticeBanners = new QWidget(this);
    m_noticeBanners->setObjectName(QStringLiteral("hv-page-frame-notice-banners"));
    auto *notices = new QVBoxLayout(m_noticeBanners);
    notices->setContentsMargins(0, 0, 0, 0);
    notices->setSpacing(0);
    if (m_services.upgradeBanner)
        notices->addWidget(m_services.upgradeBanner());
    if (m_services.maintenanceBanner)
        notices->addWidget(m_services.maintenanceBanner());
    if (m_services.organizationBanner)
        notices->addWidget(m_services.organizationBanner());
    m_noticeBanners->hide();
    m_layout->addWidget(m_noticeBanners);

    // Keys pressed anywhere below (toolbar, navigation, page) reach the page-wide listeners;
    // a click on a part of the page that takes no focus gives it to the dispatcher.
    m_dispatcher = new PageWideKeyboardEventsDispatcher(this);
    m_dispatcher->setObjectName(QStringLiteral("hv-page-frame-keys"));
    m_dispatcher->setFocusPolicy(Qt::ClickFocus);
    m_layout->addWidget(m_dispatcher, 1);
    m_scaffold = new QWidget;
    auto *scaffold = new QVBoxLayout(m_scaffold);
    scaffold->setContentsMargins(0, 0, 0, 0);
    scaffold->setSpacing(0);

    m_toolbar = new QWidget(m_scaffold);
    m_toolbar->setObjectName(QStringLiteral("hv-page-frame-toolbar"));
    auto *toolbarLayout = new QHBoxLayout(m_toolbar);
    toolbarLayout->setContentsMargins(8, 4, 8, 4);
    m_toolbarLeft = new QHBoxLayout;
    m_toolbarCenter = new QHBoxLayout;
    m_toolbarRight = new QHBoxLayout;
    toolbarLayout->addLayout(m_toolbarLeft);
    toolbarLayout->addStretch(1);
    toolbarLayout->addLayout(m_toolbarCenter);
    toolbarLayout->addStretch(1);
    toolbarLayout->addLayout(m_toolbarRight);
    m_toolbar->hide();
    scaffold->addWidget(m_toolbar);

    auto *middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    m_leftNavigation =
        m_services.frameEnvironment
            ? new frame::LeftNavMenuExpanded(*m_services.frameEnvironment, m_scaffold)
            : new QWidget(m_scaffold);
    m_leftNavigation->setObjectName(QStringLiteral("hv-page-frame-left-navigation"));
    m_leftNavigation->hide();
    middle->addWidget(m_leftNavigation);
    // The page stack with the notifications laid over its top-right corner; the layer covers
    // only its cards, so the page stays clickable around them.
    auto *bodyHost = new QWidget(m_scaffold);
    bodyHost->setObjectName(QStringLiteral("hv-page-frame-body"));
    auto *bodyLayers = new QGridLayout(bodyHost);
    bodyLayers->setContentsMargins(0, 0, 0, 0);
    m_body = child;
    m_body->setParent(bodyHost);
    // Laid out but invisible until the first page binds its configuration.
    m_body->setAttribute(Qt::WA_DontShowOnScreen, true);
    bodyLayers->addWidget(m_body, 0, 0);
    m_notifications = new NotificationsPopupView(m_services.notifications, bodyHost);
    bodyLayers->addWidget(m_notifications, 0, 0, Qt::AlignTop | Qt::AlignRight);
    m_notifications->raise();
    middle->addWidget(bodyHost, 1);
    scaffold->addLayout(middle, 1);
    m_dispatcher->setChild(m_scaffold);

    // The frame's shortcut holder, shown by Shift+/ and by the help menu's entry.
    m_shortcuts = new KeyboardShortcutsCubit(this);
    if (!m_services.openKeyboardShortcutsHelp) {
        m_services.openKeyboardShortcutsHelp = [](QWidget *context) {
            (void)frame::KeyboardShortcutsHelpDialog::show(context, shortcutsOf(context));
        };
    }
    m_helpListener = frame::ShowKeyboardShortcutsListener::create(nullptr, m_shortcuts, m_scaffold);
    m_helpListener->setFixedSize(0, 0);
    m_helpListener->hide();
    installSearchListener();

    if (m_services.currentUser)
        connect(m_services.currentUser, &kestrum::core::StateHolder::stateChanged, this,
                [this] { refreshUser(); });
    if (m_services.debug)
        connect(m_services.debug, &kestrum::core::StateHolder::stateChanged, this,
                [this] { refreshUser(); });
    refreshUser();
}

RoutePageFrame::~RoutePageFrame()
{
    // Listeners and pages still holding the shortcut holder see it closed, not dangling.
    m_shortcuts->close();
}

KeyboardShortcutsCubit *RoutePageFrame::shortcutsOf(const QWidget *context)
{
    RoutePageFrame *frame = of(context);
    return frame ? frame->m_shortcuts : nullptr;
}

std::optional<QString> RoutePageFrame::searchScope() const
{
    if (const auto *dataset = dynamic_cast<const DatasetContentPath *>(m_routePath.get()))
        return dataset->datasetSlug();
    return std::nullopt;
}

void RoutePageFrame::installSearchListener()
{
    delete m_searchListener;
    m_searchListener = nullptr;
    // Without a search to open the key is left to the page rather than swallowed.
    if (!m_services.frameEnvironment || !m_services.frameEnvironment->openSearch)
        return;
    m_searchListener = frame::ShowSearchModalShortcutListener::create(
        nullptr, *m_services.frameEnvironment, searchScope(), m_scaffold);
    m_searchListener->setFixedSize(0, 0);
    m_searchListener->hide();
}

RoutePageFrame *RoutePageFrame::of(const QWidget *context)
{
    for (const QWidget *widget = context; widget; widget = widget->parentWidget()) {
        if (auto *frame = qobject_cast<RoutePageFrame *>(const_cast<QWidget *>(widget)))
            return frame;
    }
    return nullptr;
}

void RoutePageFrame::bindToBloc(QWidget *context, RoutePageFrameBloc *bloc)
{
    if (RoutePageFrame *frame = of(context))
        frame->bind(bloc);
}

void RoutePageFrame::setRoutePath(RoutePathPtr routePath)
{
    const std::optional<QString> previousScope = searchScope();
    m_routePath = std::move(routePath);
    if (m_routePath)
        window()->setWindowTitle(m_routePath->screenName());
    // The search key opens the search scoped to the dataset of the page on screen.
    if (searchScope() != previousScope)
        installSearchListener();
}

void RoutePageFrame::bind(RoutePageFrameBloc *bloc)
{
    if (!bloc)
        return;
    if (m_bound != bloc) {
        disconnect(m_boundConnection);
        m_bound = bloc;
        m_boundConnection = connect(bloc, &kestrum::core::StateHolder::stateChanged, this,
                                    [this] { refreshToolbar(); });
    }
    if (m_body->testAttribute(Qt::WA_DontShowOnScreen)) {
        m_body->setAttribute(Qt::WA_DontShowOnScreen, false);
        if (m_body->isVisible()) {
            // A widget shown while marked off-screen is hidden and shown again to reach it.
            m_body->hide();
            m_body->show();
        }
    }
    m_leftNavigation->show();
    // With nothing focused, keys would reach the window only: let the page-wide keys work.
    if (!window()->focusWidget())
        m_dispatcher->setFocus(Qt::OtherFocusReason);
    refreshToolbar();
}

void RoutePageFrame::refreshUser()
{
    std::optional<kestrum::api::User> user;
    if (m_services.currentUser)
        user = m_services.currentUser->state().currentUser();
    if (!user) {
        m_borderBanner.reset();
        m_bannerLabel->hide();
        m_noticeBanners->hide();
        update();
        return;
    }
    const bool showStaffBanner =
        m_services.debug ? m_services.debug->state().showStaffBanner : true;
    m_borderBanner = StaffBorderBanner::forUser(*user, showStaffBanner);
    const QColor color =
        m_borderBanner->color.value_or(QColor::fromRgba(StaffBorderBanner::kDefaultColor));
    m_bannerLabel->setVisible(m_borderBanner->text.has_value());
    m_bannerLabel->setText(m_borderBanner->text.value_or(QString()));
    QPalette bannerPalette = m_bannerLabel->palette();
    bannerPalette.setColor(QPalette::Window, color);
    bannerPalette.setColor(QPalette::WindowText, kestrum::ui_kit::UIKitColor::getWhite(this));
    m_bannerLabel->setPalette(bannerPalette);
    m_bannerLabel->setAutoFillBackground(true);
    m_layout->setContentsMargins(m_borderBanner->text ? kBorderWidth : 0, 0,
                                 m_borderBanner->text ? kBorderWidth : 0,
                                 m_borderBanner->text ? kBorderWidth : 0);
    m_noticeBanners->show();
    update();
}

void RoutePageFrame::clearToolbarItems()
{
    for (QHBoxLayout *area : {m_toolbarLeft, m_toolbarCenter, m_toolbarRight})
        frame::clearLayoutWidgets(area);
}

void RoutePageFrame::refreshToolbar()
{
    if (!m_bound || m_bound->state().config.isDefault()) {
        clearToolbarItems();
        m_toolbarBloc = nullptr;
        m_toolbarConfig.reset();
        m_toolbar->hide();
        return;
    }
    const RoutePageFrameConfig &config = m_bound->state().config;
    if (m_toolbarBloc == m_bound && m_toolbarConfig &&
        sameToolbarFrameConfig(*m_toolbarConfig, config))
        return;
    clearToolbarItems();
    m_toolbarBloc = m_bound;
    m_toolbarConfig = config;
    const ToolbarConfig &toolbar = config.toolbarConfig;
    if (m_services.frameEnvironment) {
        // The app's toolbar with the page's items and the frame's help controls.
        frame::ToolbarOptions options;
        for (QWidget *item : ToolbarConfig::build(toolbar.leftItemsBuilder))
            options.leftItems.push_back(item);
        for (QWidget *item : ToolbarConfig::build(toolbar.centerItemsBuilder))
            options.centerItems.push_back(item);
        for (QWidget *item : ToolbarConfig::build(toolbar.rightItemsBuilder))
            options.rightItems.push_back(item);
        options.showMenuButton = true;
        options.showHelpButtons = true;
        options.showCoworkerButtons = true;
        options.showAddNewButton = config.showAddNewButton;
        options.hideDefaultItems = config.minimalToolbar;
        options.searchExtraParams = searchScope();
        const ShellServices services = m_services;
        options.helpButton = [services](QWidget *parent) -> QWidget * {
            return new ToolbarHelpButton(services, parent);
        };
        options.bugReportButton = [services](QWidget *parent) -> QWidget * {
            return new ToolbarBugReportButton(services, parent);
        };
        options.contactSupportButton = [services](QWidget *parent) -> QWidget * {
            return new ToolbarContactSupportButton(services, parent);
        };
        m_toolbarCenter->addWidget(new frame::Toolbar(*m_services.frameEnvironment, options));
        m_toolbar->show();
        return;
    }
    const auto fill = [this](QHBoxLayout *area, const QList<QWidget *> &items) {
        for (QWidget *item : items) {
            if (!item)
                continue;
            item->setParent(m_toolbar);
            area->addWidget(item);
        }
    };
    fill(m_toolbarLeft, ToolbarConfig::build(toolbar.leftItemsBuilder));
    fill(m_toolbarCenter, ToolbarConfig::build(toolbar.centerItemsBuilder));
    fill(m_toolbarRight, ToolbarConfig::build(toolbar.rightItemsBuilder));
    m_toolbar->show();
}

void RoutePageFrame::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (!m_borderBanner || !m_borderBanner->text)
        return;
    QPainter painter(this);
    const QColor color =
        m_borderBanner->color.value_or(QColor::fromRgba(StaffBorderBanner::kDefaultColor));
    painter.setPen(QPen(color, kBorderWidth * 2));
    painter.drawRect(rect());
}

} // namespace halvane
