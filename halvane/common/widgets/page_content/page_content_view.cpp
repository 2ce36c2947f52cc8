#include "halvane/common/widgets/page_content/page_content_view.h"

#include "halvane/common/widgets/right_panel/panel_resize_strip.h"
#include "halvane/common/widgets/right_panel/right_panel_cubit.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

namespace halvane {

namespace {

// The body pieces in one column; fill-remaining pieces share the height left over.
QWidget *buildBodyColumn(const std::vector<BodySliver> &slivers)
{
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    bool anyFill = false;
    for (const BodySliver &sliver : slivers) {
        if (!sliver.widget)
            continue;
        layout->addWidget(sliver.widget, sliver.fillRemaining ? 1 : 0);
        anyFill = anyFill || sliver.fillRemaining;
    }
    if (!anyFill)
        layout->addStretch(1);
    return column;
}

QWidget *strip(QWidget *child, int width)
{
    auto *holder = new QWidget;
    holder->setFixedWidth(width);
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child)
        layout->addWidget(child);
    return holder;
}

} // namespace

PageContentView::PageContentView(Body body, Parts parts, QWidget *parent)
    : QWidget(parent), m_body(std::move(body)), m_parts(std::move(parts))
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    setupHeader();
    setupMiddle();
    setupFooter();
    if (m_parts.header && m_parts.header->header && m_parts.header->reactsToScroll) {
        m_lastScrollValue = m_scrollArea->verticalScrollBar()->value();
        connect(m_scrollArea->verticalScrollBar(), &QScrollBar::valueChanged, this,
                [this](int value) { onBodyScrolled(value); });
    }
}

void PageContentView::onBodyScrolled(int value)
{
    // A header that reacts to scrolling leaves while the body scrolls down and comes back,
    // whole, on the first scroll towards the top.
    QWidget *header = m_parts.header->header;
    if (value > m_lastScrollValue && value > 0)
        header->setVisible(false);
    else if (value < m_lastScrollValue || value == 0)
        header->setVisible(true);
    m_lastScrollValue = value;
}

bool PageContentView::isHeaderShown() const
{
    return m_parts.header && m_parts.header->header && !m_parts.header->header->isHidden();
}

PageContentView *PageContentView::forRoute(Body body, const QString &routeGlobalKey,
                                           std::optional<Header> header,
                                           std::optional<RightPanel> rightPanel,
                                           std::optional<Footer> footer, QWidget *parent)
{
    auto *view = new PageContentView(std::move(body),
                                     Parts{std::move(header), std::move(rightPanel), std::nullopt,
                                           std::nullopt, std::move(footer)},
                                     parent);
    view->m_routeKey = routeGlobalKey;
    view->setObjectName(routeGlobalKey);
    return view;
}

void PageContentView::setupHeader()
{
    if (!m_parts.header || !m_parts.header->header)
        return;
    QWidget *header = m_parts.header->header;
    header->setFixedHeight(static_cast<int>(std::lround(m_parts.header->height)));
    m_layout->addWidget(header);
}

void PageContentView::setupMiddle()
{
    auto *middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    if (m_parts.leftToolbar)
        middle->addWidget(strip(m_parts.leftToolbar->child, kToolbarStripWidth));

    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setWidget(buildBodyColumn(m_body.build(this, 0)));
    middle->addWidget(m_scrollArea, 1);

    if (m_parts.rightPanel) {
        m_panelColumn = strip(m_parts.rightPanel->content,
                              static_cast<int>(std::lround(m_parts.rightPanel->width)));
        m_panelColumn->setObjectName(QStringLiteral("hv-right-panel"));
        middle->addWidget(m_panelColumn);
        if (m_parts.rightPanel->cubit)
            attachPanelCubit(m_parts.rightPanel->cubit);
        else
            m_panelColumn->setVisible(m_parts.rightPanel->initiallyOpened.value_or(true));
    }
    if (m_parts.rightToolbar)
        middle->addWidget(strip(m_parts.rightToolbar->child, kToolbarStripWidth));
    m_layout->addLayout(middle, 1);
}

void PageContentView::setupFooter()
{
    if (m_parts.footer && m_parts.footer->child)
        m_layout->addWidget(m_parts.footer->child);
}

void PageContentView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_parts.rightPanel && !m_panelCubit && width() > 0) {
        attachPanelCubit(RightPanelCubit::withLimitsFromConstraints(
            width(), m_parts.rightPanel->initiallyOpened.value_or(true), m_parts.rightPanel->width,
            this));
    }
}

void PageContentView::attachPanelCubit(RightPanelCubit *cubit)
{
    m_panelCubit = cubit;
    if (m_panelColumn)
        new PanelResizeStrip(cubit, m_panelColumn);
    renderPanel(cubit->state());
    connect(cubit, &kestrum::core::StateHolder::stateChanged, this, [this] {
        if (m_panelCubit)
            renderPanel(m_panelCubit->state());
    });
}

void PageContentView::renderPanel(const RightPanelCubitState &state)
{
    if (!m_panelColumn)
        return;
    m_panelColumn->setVisible(!state.isClosed);
    m_panelColumn->setFixedWidth(std::max(0, static_cast<int>(std::lround(state.panelWidth))));
}

} // namespace halvane
