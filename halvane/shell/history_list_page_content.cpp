#include "halvane/shell/history_list_page_content.h"

#include "halvane/common/views/small_shared_views.h"

#include "kestrum_ui_kit/mock/ui_kit_mock_device.h"

#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace halvane {

namespace {

const HistoryListPageParts *g_parts = nullptr;

// The tab of the mock phone's bar that the task history belongs to.
constexpr int kTasksTab = 1;

class HistoryListPageState final : public RoutePageContentState
{
public:
    explicit HistoryListPageState(const RoutePathPtr &path) : RoutePageContentState(path)
    {
        setObjectName(QStringLiteral("hv-task-history-page"));
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        const HistoryListPageParts *parts = historyListPageParts();
        if (!parts || !parts->profileUser) {
            layout->addWidget(new PageNotFoundPathView(this));
            return;
        }
        const RoutePathPtr shown = path;
        const HistoryListPageParts partsCopy = *parts;
        layout->addWidget(parts->profileUser(
            *path,
            [shown, partsCopy](QWidget *parent, const kestrum::api::User &user) -> QWidget * {
                QWidget *header = partsCopy.profileHeader ? partsCopy.profileHeader(*shown, nullptr)
                                                          : new QWidget;
                header->setObjectName(QStringLiteral("hv-task-history-header"));
                QWidget *history =
                    partsCopy.taskHistory ? partsCopy.taskHistory(user, nullptr) : new QWidget;
                auto *device = new kestrum::ui_kit::UIKitMockDevice(history, kTasksTab);
                device->setObjectName(QStringLiteral("hv-task-history-device"));
                return new FloatingTopBarScrollView(header, device, parent);
            },
            this));
    }

protected:
    RoutePageFrameConfig initialPageFrameConfig() const override
    {
        return HistoryListPageContent::frameConfig();
    }
};

} // namespace

void setHistoryListPageParts(const HistoryListPageParts *parts)
{
    g_parts = parts;
}

const HistoryListPageParts *historyListPageParts()
{
    return g_parts;
}

FloatingTopBarScrollView::FloatingTopBarScrollView(QWidget *topBar, QWidget *content,
                                                   QWidget *parent)
    : QWidget(parent), m_topBar(topBar)
{
    setObjectName(QStringLiteral("hv-floating-top-bar-scroll"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The content starts below the bar: a spacer of the bar's height leads the column.
    auto *column = new QWidget;
    auto *columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(0);
    m_spacer = new QWidget(column);
    columnLayout->addWidget(m_spacer);
    columnLayout->addWidget(content, 0, Qt::AlignHCenter);
    columnLayout->addStretch(1);
    m_scroll->setWidget(column);
    layout->addWidget(m_scroll);
    m_topBar->setParent(this);
    m_topBar->setAutoFillBackground(true);
    m_topBar->raise();
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &FloatingTopBarScrollView::onScrolled);
    placeBar();
}

void FloatingTopBarScrollView::onScrolled(int value)
{
    const int barHeight = m_topBar->sizeHint().height();
    if (value < m_lastValue)
        m_offset = 0; // snaps back whole on any upward scroll
    else
        m_offset = std::clamp(m_offset + (value - m_lastValue), 0, barHeight);
    m_lastValue = value;
    placeBar();
}

void FloatingTopBarScrollView::placeBar()
{
    const int barHeight = std::max(0, m_topBar->sizeHint().height());
    m_spacer->setFixedHeight(barHeight);
    m_topBar->setGeometry(0, -m_offset, width(), barHeight);
    m_topBar->setVisible(m_offset < barHeight);
    m_topBar->raise();
}

void FloatingTopBarScrollView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeBar();
}

HistoryListPageContent::HistoryListPageContent(std::shared_ptr<const TaskHistoryPath> path)
    : TypedRoutePageContent(std::move(path))
{}

RoutePageContentState *HistoryListPageContent::createState() const
{
    return new HistoryListPageState(routePath());
}

RoutePageFrameConfig HistoryListPageContent::frameConfig()
{
    static const auto nothing = ToolbarConfig::builder([] { return QList<QWidget *>{}; });
    RoutePageFrameConfig config;
    config.toolbarConfig.leftItemsBuilder = nothing;
    config.toolbarConfig.rightItemsBuilder = nothing;
    config.showAddNewButton = true;
    config.minimalToolbar = false;
    return config;
}

RoutePageContentPtr makeHistoryListPage(const RoutePathPtr &path)
{
    if (!path || typeid(*path) != typeid(TaskHistoryPath))
        throw std::invalid_argument("Cannot build content for path: " +
                                    (path ? path->toString().toStdString() : std::string("null")));
    return std::make_shared<HistoryListPageContent>(
        std::static_pointer_cast<const TaskHistoryPath>(path));
}

} // namespace halvane
