#include "kestrum_ui_kit/tabs/ui_kit_tab_page.h"

#include "kestrum_ui_kit/headers/ui_kit_mobile_header.h"
#include "kestrum_ui_kit/tabs/ui_kit_tab_bar.h"
#include "kestrum_ui_kit/tabs/ui_kit_tab_views_slide.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace kestrum::ui_kit {

namespace {
// A drag over this share of the page's width pages to the neighbouring tab.
constexpr double kSwipeShare = 0.25;

const UIKitTabPageOptions &checkedOptions(const UIKitTabPageOptions &options)
{
    if (options.tabs.size() != static_cast<qsizetype>(options.children.size()))
        throw std::invalid_argument("UIKitTabPage needs one view per tab");
    return options;
}

// The header block over the tab bar, at their preferred heights.
class TabPageBottom final : public QWidget
{
public:
    TabPageBottom(QWidget *header, int headerHeight, UIKitTabBar *tabBar)
    {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        if (header) {
            header->setFixedHeight(headerHeight);
            column->addWidget(header);
            m_height += headerHeight;
        }
        tabBar->setFixedHeight(UIKitTabBar::kPreferredHeight);
        column->addWidget(tabBar);
        m_height += UIKitTabBar::kPreferredHeight;
    }

    QSize sizeHint() const override { return {0, m_height}; }

private:
    int m_height = 0;
};
} // namespace

UIKitTabPage::UIKitTabPage(UIKitTabPageOptions options, QWidget *parent)
    : QWidget(parent), m_options(checkedOptions(options))
{
    setObjectName(QStringLiteral("hv-tab-page"));
    m_views = new QStackedWidget(this);
    m_views->setObjectName(QStringLiteral("hv-tab-page-views"));
    m_views->installEventFilter(this);
    for (QWidget *view : m_options.children)
        m_views->addWidget(view);
    m_slide = new UIKitTabViewsSlide(this);

    m_tabBar = new UIKitTabBar(UIKitTabBarOptions{});
    applyTabBar();
    const int headerHeight = int(std::lround(std::max(0.0, m_options.headerHeight)));
    UIKitMobileHeaderOptions header;
    header.leading = m_options.backButton;
    if (!m_options.backButton && !m_options.hideToolbar)
        header.onBack = [this] { Q_EMIT backRequested(); };
    header.titleWidget = new QWidget;
    header.backgroundColor = m_options.headerColor;
    header.systemOverlayStyle = m_options.systemOverlayStyle;
    header.flexibleSpace = m_options.headerBackground;
    header.bottom = new TabPageBottom(m_options.header, headerHeight, m_tabBar);
    m_header = new UIKitMobileHeader(std::move(header), this);
    layoutChildren();
}

int UIKitTabPage::toolbarHeight() const
{
    return m_options.hideToolbar ? kHiddenToolbarHeight : kToolbarHeight;
}

int UIKitTabPage::headerAreaHeight() const
{
    return toolbarHeight() + UIKitTabBar::kPreferredHeight +
           int(std::lround(std::max(0.0, m_options.headerHeight)));
}

UIKitStatusBarStyle UIKitTabPage::statusBarStyle() const
{
    return m_options.systemOverlayStyle.value_or(defaultStatusBarStyle(this));
}

QWidget *UIKitTabPage::currentView() const
{
    return m_views->currentWidget();
}

void UIKitTabPage::setCurrentIndex(int index)
{
    if (index < 0 || index >= count() || index == m_index)
        return;
    // The old view is pictured while it is still shown.
    QWidget *from = m_views->currentWidget();
    const bool slides = from && isVisible() && !m_views->size().isEmpty();
    const QPixmap fromPicture = slides ? from->grab() : QPixmap();
    const int direction = index > m_index ? 1 : -1;
    m_index = index;
    m_views->setCurrentIndex(index);
    applyTabBar();
    m_slide->run(fromPicture, m_views->currentWidget(), m_views->geometry(), direction);
    m_header->raise();
    Q_EMIT currentIndexChanged(index);
}

bool UIKitTabPage::isSliding() const
{
    return m_slide->isRunning();
}

double UIKitTabPage::slideProgress() const
{
    return m_slide->progress();
}

void UIKitTabPage::applyTabBar()
{
    UIKitTabBarOptions bar;
    bar.tabs = m_options.tabs;
    bar.selectedIndex = m_index;
    bar.onTap = [this](int index) { setCurrentIndex(index); };
    bar.labelColor = m_options.labelColor;
    bar.unselectedLabelColor = m_options.unselectedLabelColor;
    m_tabBar->setOptions(std::move(bar));
}

void UIKitTabPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutChildren();
}

void UIKitTabPage::layoutChildren()
{
    const int top = std::min(height(), headerAreaHeight());
    m_header->setGeometry(0, 0, width(), headerAreaHeight());
    m_views->setGeometry(0, top, width(), std::max(0, height() - top));
    m_slide->setGeometry(m_views->geometry());
    m_header->raise();
}

void UIKitTabPage::paintEvent(QPaintEvent *)
{
    // The coloured strip behind the toolbar and the header block (the tab bar row is the
    // header's own colour).
    QPainter painter(this);
    const int strip = toolbarHeight() + int(std::lround(std::max(0.0, m_options.headerHeight)));
    painter.fillRect(QRect(0, 0, width(), strip), m_options.headerColor);
}

// Views page with a horizontal drag that their own controls did not take.
bool UIKitTabPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_views)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            m_dragStart = mouse->position();
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        if (!m_dragStart)
            break;
        const double dx = static_cast<QMouseEvent *>(event)->position().x() - m_dragStart->x();
        m_dragStart.reset();
        const double threshold = kSwipeShare * m_views->width();
        if (threshold > 0 && dx <= -threshold)
            setCurrentIndex(m_index + 1);
        else if (threshold > 0 && dx >= threshold)
            setCurrentIndex(m_index - 1);
        return true;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kestrum::ui_kit
