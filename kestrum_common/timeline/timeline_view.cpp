#include "kestrum_common/timeline/timeline_view.h"

#include "kestrum_common/timeline/timeline_buttons.h"
#include "kestrum_common/timeline/timeline_controller.h"
#include "kestrum_common/timeline/timeline_layer_row.h"
#include "kestrum_common/timeline/timeline_playhead_overlay.h"
#include "kestrum_common/timeline/timeline_ruler.h"
#include "kestrum_common/timeline/timeline_scrollbar.h"
#include "kestrum_common/timeline/timeline_texts.h"

#include <kestrum_ui_kit/colors/ui_kit_color.h>
#include <kestrum_ui_kit/theme/ui_kit_theme.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace kestrum::common {

namespace {

constexpr int kViewRulerHeight = 28;
constexpr int kViewIndentPerDepth = 12;
constexpr int kViewLabelMargin = 10;
constexpr int kViewHeaderMargin = 12;

// A cell of the label column with a right border (and optionally a bottom one).
class TimelineLabelCell final : public QWidget
{
public:
    TimelineLabelCell(bool bottomBorder, QWidget *parent = nullptr)
        : QWidget(parent), m_bottomBorder(bottomBorder)
    {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(ui_kit::UIKitColor::getBorderColor(this));
        painter.drawLine(width() - 1, 0, width() - 1, height());
        if (m_bottomBorder)
            painter.drawLine(0, height() - 1, width(), height() - 1);
    }

private:
    bool m_bottomBorder;
};

} // namespace

TimelineView::TimelineView(TimelineController &controller, TimelineViewOptions options,
                           QWidget *parent)
    : QWidget(parent), m_controller(controller), m_options(std::move(options))
{
    setObjectName(QStringLiteral("hv-timeline-view"));
    if (!m_options.formatter)
        m_options.formatter = defaultTimeFormatter;

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_controls = new TimelineControlsBar(controller, m_options.controls, this);
    column->addWidget(m_controls);
    m_body = new QWidget(this);
    column->addWidget(m_body, 1);

    m_headerCell = new TimelineLabelCell(true, m_body);
    auto *headerLayout = new QHBoxLayout(m_headerCell);
    headerLayout->setContentsMargins(kViewHeaderMargin, 0, kViewHeaderMargin, 0);
    ui_kit::TextStyle titleStyle = ui_kit::UIKitTheme::ksLabelExtraSmall();
    titleStyle.font.setWeight(QFont::Bold);
    titleStyle.font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    auto *title = new TimelineLabel(TimelineTexts::layerColumnTitle(), titleStyle.font,
                                    &ui_kit::UIKitColor::getForeground4, m_headerCell);
    headerLayout->addWidget(title, 0, Qt::AlignLeft | Qt::AlignVCenter);

    m_ruler = new TimelineRuler(controller, m_options.formatter, m_body);

    m_rowsArea = new QScrollArea(m_body);
    m_rowsArea->setFrameShape(QFrame::NoFrame);
    m_rowsArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rowsArea->setWidgetResizable(true);
    m_rowsArea->viewport()->setAutoFillBackground(false);
    m_rowsContent = new QWidget;
    m_rowsContent->setAutoFillBackground(false);
    auto *rowsLayout = new QVBoxLayout(m_rowsContent);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    rowsLayout->setSpacing(0);
    rowsLayout->addStretch(1);
    m_rowsArea->setWidget(m_rowsContent);

    m_playhead = new TimelinePlayheadOverlay(controller, m_body);
    m_scrollbar = new TimelineScrollbar(controller, m_body);
    m_body->installEventFilter(this);
    m_rowsArea->viewport()->installEventFilter(this);

    rebuildRows();
    stateChanged();
    connect(&controller, &TimelineController::stateChanged, this, &TimelineView::stateChanged);
}

void TimelineView::setLayers(std::vector<TimelineLayerPtr> layers)
{
    m_options.layers = std::move(layers);
    rebuildRows();
}

void TimelineView::rebuildRows()
{
    const auto flat = flattenLayers(m_options.layers);
    auto *rowsLayout = static_cast<QVBoxLayout *>(m_rowsContent->layout());
    // Lines of the same id keep their widgets in place: a row repaints only when its layer
    // says its drawing can differ.
    std::vector<TimelineLayerRow *> previous = std::move(m_rows);
    m_rows.clear();
    m_labelCells.clear();
    const int labelWidth = static_cast<int>(std::max(0.0, m_options.labelColumnWidth));
    for (const TimelineFlatLayer &entry : flat) {
        TimelineLayerRow *row = nullptr;
        for (TimelineLayerRow *&old : previous) {
            if (old && old->layer() && old->layer()->id() == entry.layer->id()) {
                row = old;
                old = nullptr;
                break;
            }
        }
        QWidget *line = nullptr;
        TimelineLabelCell *cell = nullptr;
        if (row) {
            line = row->parentWidget();
            cell = line->findChild<TimelineLabelCell *>(QString(), Qt::FindDirectChildrenOnly);
            rowsLayout->removeWidget(line);
            qDeleteAll(cell->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
            row->setLayer(entry.layer);
        } else {
            line = new QWidget(m_rowsContent);
            auto *lineLayout = new QHBoxLayout(line);
            lineLayout->setContentsMargins(0, 0, 0, 0);
            lineLayout->setSpacing(0);
            cell = new TimelineLabelCell(false, line);
            new QHBoxLayout(cell);
            lineLayout->addWidget(cell);
            row = new TimelineLayerRow(entry.layer, m_controller, line);
            lineLayout->addWidget(row, 1);
        }
        line->setObjectName(QStringLiteral("hv-timeline-layer-row-") + entry.layer->id());
        line->setFixedHeight(static_cast<int>(entry.layer->height()));
        cell->setFixedWidth(labelWidth);
        auto *cellLayout = static_cast<QHBoxLayout *>(cell->layout());
        cellLayout->setContentsMargins(entry.depth * kViewIndentPerDepth + kViewLabelMargin, 0,
                                       kViewLabelMargin, 0);
        if (entry.layer->headerBuilder() && labelWidth > 0) {
            if (QWidget *header = entry.layer->headerBuilder()(cell))
                cellLayout->addWidget(header, 1, Qt::AlignVCenter);
        }
        row->setTimelineGeometry(m_geometry);
        rowsLayout->insertWidget(rowsLayout->count() - 1, line);
        m_rows.push_back(row);
        m_labelCells.push_back(cell);
    }
    for (TimelineLayerRow *old : previous) {
        if (old)
            old->parentWidget()->deleteLater();
    }
    m_playhead->raise();
}

void TimelineView::stateChanged()
{
    const TimelineState &state = m_controller.state();
    const BodyValues values{
        state.startTime,           state.endTime,           state.viewport.visibleStart,
        state.viewport.visibleEnd, state.bufferedStartTime, state.bufferedTime};
    if (values == m_bodyValues && m_geometry.trackWidth > 0)
        return;
    m_bodyValues = values;
    updateGeometry();
}

void TimelineView::updateGeometry()
{
    const TimelineState &state = m_controller.state();
    const double bodyWidth = m_body->width();
    TimelineGeometry geometry;
    geometry.startTime = state.startTime;
    geometry.endTime = state.endTime;
    const bool hasWindow = state.viewport.visibleStart < state.viewport.visibleEnd;
    geometry.visibleStart = hasWindow ? state.viewport.visibleStart : state.startTime;
    geometry.visibleEnd = hasWindow ? state.viewport.visibleEnd : state.endTime;
    geometry.labelWidth = m_options.labelColumnWidth;
    geometry.trackWidth = std::clamp(bodyWidth - m_options.labelColumnWidth, 0.0, bodyWidth);
    if (!TimelineGeometryScope{geometry}.updateShouldNotify(TimelineGeometryScope{m_geometry}))
        return;
    m_geometry = geometry;
    m_ruler->setTimelineGeometry(geometry);
    m_playhead->setTimelineGeometry(geometry);
    for (TimelineLayerRow *row : m_rows)
        row->setTimelineGeometry(geometry);
}

void TimelineView::layoutBody()
{
    const int width = m_body->width();
    const int height = m_body->height();
    const int label = static_cast<int>(std::clamp(m_options.labelColumnWidth, 0.0, double(width)));
    const int track = width - label;
    const int scrollbarHeight = m_scrollbar->sizeHint().height();
    m_headerCell->setGeometry(0, 0, label, kViewRulerHeight);
    m_headerCell->setVisible(label > 0);
    m_ruler->setGeometry(label, 0, track, kViewRulerHeight);
    const int rowsHeight = std::max(0, height - kViewRulerHeight - scrollbarHeight);
    m_rowsArea->setGeometry(0, kViewRulerHeight, width, rowsHeight);
    m_playhead->setGeometry(label, 0, track, kViewRulerHeight + rowsHeight);
    m_scrollbar->setGeometry(label, kViewRulerHeight + rowsHeight, track, scrollbarHeight);
    m_playhead->raise();
}

void TimelineView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), ui_kit::UIKitColor::getAppToolbarColor(this));
}

bool TimelineView::eventFilter(QObject *watched, QEvent *event)
{
    // The row list would take a horizontal wheel for its own (empty) horizontal scrolling.
    if (watched == m_rowsArea->viewport() && event->type() == QEvent::Wheel) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        if (wheel->angleDelta().x() != 0) {
            wheelEvent(wheel);
            return true;
        }
    }
    if (watched == m_body && event->type() == QEvent::Resize) {
        layoutBody();
        updateGeometry();
    }
    return QWidget::eventFilter(watched, event);
}

void TimelineView::wheelEvent(QWheelEvent *event)
{
    const int dx = -event->angleDelta().x();
    const double pixelsPerNs = m_geometry.pixelsPerNs();
    if (dx != 0 && pixelsPerNs > 0) {
        m_controller.panBy(std::llround(dx / pixelsPerNs));
        event->accept();
        return;
    }
    QWidget::wheelEvent(event);
}

} // namespace kestrum::common
