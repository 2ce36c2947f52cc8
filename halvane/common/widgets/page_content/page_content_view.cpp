#include "halvane/common/widgets/page_content/page_content_view.h"

#include "halvane/common/widgets/right_panel/panel_resize_strip.h"
#include "halvane/common/widgets/right_panel/right_panel_cubit.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/inputs/ui_kit_scrollbar.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

namespace halvane {

namespace {

// The body pieces in one column under room for the header; fill-remaining pieces share the
// height left over.
QWidget *buildBodyColumn(const std::vector<BodySliver> &slivers, int headerSpace)
{
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (headerSpace > 0) {
        auto *space = new QWidget(column);
        space->setObjectName(QStringLiteral("hv-page-header-space"));
        space->setFixedHeight(headerSpace);
        layout->addWidget(space);
    }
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

// The right panel's box: the canvas colour with a border on its left and bottom sides.
class PanelBox final : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), kestrum::ui_kit::UIKitColor::getAppCanvasColor(this));
        const QColor border = kestrum::ui_kit::UIKitColor::getWebBorderColor(this);
        painter.fillRect(QRect(0, 0, 1, height()), border);
        painter.fillRect(QRect(0, height() - 1, width(), 1), border);
    }
};

// The left toolbar's box, filled with the app toolbar colour.
class LeftToolbarBox final : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), kestrum::ui_kit::UIKitColor::getAppToolbarColor(this));
    }
};

QWidget *strip(QWidget *child, int width, QWidget *holder = nullptr)
{
    if (!holder)
        holder = new QWidget;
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
    setupMiddle();
    setupHeader();
    setupFooter();
    m_lastScrollValue = m_scrollArea->verticalScrollBar()->value();
    connect(m_scrollArea->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int value) { onBodyScrolled(value); });
}

int PageContentView::headerHeight() const
{
    if (!m_parts.header || !m_parts.header->header)
        return 0;
    return std::max(0, static_cast<int>(std::lround(m_parts.header->height)));
}

void PageContentView::onBodyScrolled(int value)
{
    // A header that reacts to scrolling moves up with the body while it scrolls down, until it
    // is gone, and comes back whole on the first scroll towards the top.
    if (m_parts.header && m_parts.header->header && m_parts.header->reactsToScroll) {
        const int delta = value - m_lastScrollValue;
        if (value <= 0 || delta < 0)
            m_headerHidden = 0;
        else if (delta > 0)
            m_headerHidden = std::min(headerHeight(), m_headerHidden + delta);
    }
    m_lastScrollValue = value;
    placeHeader();
}

bool PageContentView::isHeaderShown() const
{
    return m_parts.header && m_parts.header->header && m_headerHidden < headerHeight();
}

void PageContentView::placeHeader()
{
    const int height = headerHeight();
    if (m_panelColumn) {
        // The panel starts under the part of the header still in view.
        if (QLayout *panelLayout = m_panelColumn->layout())
            panelLayout->setContentsMargins(0, height - m_headerHidden, 0, 0);
    }
    if (height == 0)
        return;
    QWidget *header = m_parts.header->header;
    QRect span = m_scrollArea->geometry();
    if (m_panelColumn && !m_panelColumn->isHidden())
        span = span.united(m_panelColumn->geometry());
    header->setGeometry(span.left(), span.top() - m_headerHidden, span.width(), height);
    header->setVisible(m_headerHidden < height);
    header->raise();
}

void PageContentView::placeBody()
{
    // The body is at least as tall as the visible area, so that fill-remaining pieces fill
    // it; the scroll bar's content is placed again whenever the body's height may have moved.
    if (m_placingBody)
        return;
    m_placingBody = true;
    const int visible = m_scrollArea->viewport()->height();
    if (m_bodyColumn->minimumHeight() != visible)
        m_bodyColumn->setMinimumHeight(visible);
    // A scroll area hears its viewport's resizes; one of the same size places the content.
    QWidget *viewport = m_scrollArea->viewport();
    QResizeEvent resize(viewport->size(), viewport->size());
    QCoreApplication::sendEvent(viewport, &resize);
    m_placingBody = false;
}

bool PageContentView::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (!m_placingBody && ((watched == m_bodyColumn && type == QEvent::LayoutRequest) ||
                           (watched == m_scrollArea->viewport() && type == QEvent::Resize))) {
        QMetaObject::invokeMethod(
            this,
            [self = QPointer<PageContentView>(this)] {
                if (self)
                    self->placeBody();
            },
            Qt::QueuedConnection);
    } else if ((watched == m_scrollArea || watched == m_panelColumn) &&
               (type == QEvent::Resize || type == QEvent::Move || type == QEvent::Show ||
                type == QEvent::Hide)) {
        placeHeader();
    }
    return QWidget::eventFilter(watched, event);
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
    // The header lies over the top of the scroll view (and the panel), outside the layout.
    if (headerHeight() == 0)
        return;
    QWidget *header = m_parts.header->header;
    header->setParent(this);
    header->setFixedHeight(headerHeight());
    placeHeader();
}

void PageContentView::setupMiddle()
{
    auto *middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    if (m_parts.leftToolbar)
        middle->addWidget(
            strip(m_parts.leftToolbar->child, kToolbarStripWidth, new LeftToolbarBox));

    m_bodyColumn = buildBodyColumn(m_body.build(this, 0), headerHeight());
    m_scrollArea = new kestrum::ui_kit::UIKitScrollbar(m_bodyColumn, {}, this);
    m_scrollArea->setObjectName(QStringLiteral("hv-page-scroll"));
    m_bodyColumn->installEventFilter(this);
    m_scrollArea->viewport()->installEventFilter(this);
    m_scrollArea->installEventFilter(this);
    middle->addWidget(m_scrollArea, 1);

    if (m_parts.rightPanel) {
        m_panelColumn =
            strip(m_parts.rightPanel->content,
                  static_cast<int>(std::lround(m_parts.rightPanel->width)), new PanelBox);
        m_panelColumn->setObjectName(QStringLiteral("hv-right-panel"));
        m_panelColumn->installEventFilter(this);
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
    // Made once, at the first layout; a page without a panel gets one too (open, width 0), so
    // that whatever lies below always finds one.
    if (!m_panelCubit && width() > 0) {
        const bool opened =
            !m_parts.rightPanel || m_parts.rightPanel->initiallyOpened.value_or(true);
        const double panelWidth = m_parts.rightPanel ? m_parts.rightPanel->width : 0;
        attachPanelCubit(
            RightPanelCubit::withLimitsFromConstraints(width(), opened, panelWidth, this));
    }
}

RightPanelCubit *PageContentView::rightPanelCubitOf(const QWidget *widget)
{
    for (const QWidget *at = widget; at; at = at->parentWidget()) {
        if (const auto *view = qobject_cast<const PageContentView *>(at))
            return view->rightPanelCubit();
    }
    return nullptr;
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
    placeHeader();
}

} // namespace halvane
