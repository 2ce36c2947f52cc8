#include "kestrum_common/unified_timeline/frame_strip_widget.h"

#include "kestrum_common/timeline/timeline_buttons.h"
#include "kestrum_common/timeline/timeline_texts.h"

#include <kestrum_ui_kit/animation/ui_kit_animation_controller.h>
#include <kestrum_ui_kit/animation/ui_kit_curve.h>
#include <kestrum_ui_kit/colors/ui_kit_color.h>
#include <kestrum_ui_kit/inputs/ui_kit_scrollbar.h>
#include <kestrum_ui_kit/popups/ui_kit_popup.h>
#include <kestrum_ui_kit/theme/ui_kit_theme.h>

#include <QCoreApplication>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kestrum::common {

namespace {

constexpr int kStripPadding = 16;
constexpr int kCellWidth = 12;
constexpr int kCellHeight = 30;
constexpr int kCellPitch = 16;
constexpr double kCellRadius = 2;
constexpr double kHiddenOpacity = 0.5;
constexpr double kErrorBorder = 1.5;
constexpr QRgb kDangerColour = 0xFFD93636;
constexpr QRgb kUniqueSizeColour = 0xFFFF5C00;
constexpr int kMarkerGap = 6;
constexpr double kMarkerSide = 8;
constexpr auto kStripScrollDuration = std::chrono::milliseconds(200);

bool stripIndexValid(const std::vector<TimelineFrameData> &frames, int index)
{
    return index >= 0 && index < static_cast<int>(frames.size());
}

void callStripFrame(const std::function<void(int)> &callback,
                    const std::vector<TimelineFrameData> &frames, int index)
{
    // A callback for an index outside the frames does nothing.
    if (callback && stripIndexValid(frames, index))
        callback(index);
}

QLabel *stripPopupText(const QString &text, bool bold)
{
    ui_kit::TextStyle style = ui_kit::UIKitTheme::ksBodyTiny();
    if (bold)
        style.font.setWeight(QFont::Bold);
    return new TimelineLabel(text, style.font, &ui_kit::UIKitColor::getAppCanvasColor);
}

} // namespace

QRect FrameStripWidget::cellRect(int index)
{
    return {kStripPadding + index * kCellPitch, kStripPadding, kCellWidth, kCellHeight};
}

FrameStripWidget::FrameStripWidget(FrameStripCallbacks callbacks, QWidget *parent)
    : QWidget(parent), m_callbacks(std::move(callbacks))
{
    setObjectName(QStringLiteral("hv-timeline-frame-strip"));
    m_content = new FrameStripContent(m_callbacks);
    ui_kit::UIKitScrollbarOptions options;
    options.orientation = Qt::Horizontal;
    m_scroll = new ui_kit::UIKitScrollbar(m_content, options, this);
    // The strip shows the bar's own background.
    m_scroll->viewport()->setAutoFillBackground(false);
    if (m_scroll->widget())
        m_scroll->widget()->setAutoFillBackground(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scroll);
    m_scrollAnimation = new ui_kit::UIKitAnimationController(this, kStripScrollDuration);
    connect(
        m_scrollAnimation, &ui_kit::UIKitAnimationController::valueChanged, this, [this](double t) {
            const double eased = ui_kit::UIKitCurve::easeInOut().transform(t);
            m_scroll->horizontalScrollBar()->setValue(
                static_cast<int>(std::lround(m_scrollFrom + (m_scrollTo - m_scrollFrom) * eased)));
        });
}

FrameStripWidget::~FrameStripWidget() = default;

QScrollArea *FrameStripWidget::scrollArea() const
{
    return m_scroll;
}

void FrameStripWidget::setFrames(std::vector<TimelineFrameData> frames, int currentFrameIndex,
                                 const UnifiedTimelineConfig &config, bool has3dData)
{
    m_content->setFrames(std::move(frames), config, has3dData);
    const bool first = !m_shownIndex.has_value();
    const bool changed = m_shownIndex != currentFrameIndex;
    m_shownIndex = currentFrameIndex;
    if (!first && changed)
        scrollToCurrent();
}

void FrameStripWidget::scrollToCurrent()
{
    if (m_content->frames().empty() || !m_scroll->viewport()->isVisible())
        return;
    QScrollBar *bar = m_scroll->horizontalScrollBar();
    const int target =
        std::clamp(*m_shownIndex * kCellPitch - m_scroll->viewport()->width() / 2 + kCellPitch / 2,
                   0, bar->maximum());
    m_scrollFrom = bar->value();
    m_scrollTo = target;
    m_scrollAnimation->setValue(0);
    m_scrollAnimation->animateTo(1);
}

FrameStripContent::FrameStripContent(const FrameStripCallbacks &callbacks, QWidget *parent)
    : QWidget(parent), m_callbacks(callbacks), m_hoverTarget(new QWidget(this))
{
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    m_hoverTarget->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_hoverTarget->hide();
    m_popup = new ui_kit::UIKitPopup(m_hoverTarget, [](QWidget *) { return nullptr; });
}

void FrameStripContent::setFrames(std::vector<TimelineFrameData> frames,
                                  const UnifiedTimelineConfig &config, bool has3dData)
{
    if (frames == m_frames && config == m_config && has3dData == m_has3dData)
        return;
    const bool resized = frames.size() != m_frames.size() ||
                         config.showCuboidIndicators != m_config.showCuboidIndicators;
    m_frames = std::move(frames);
    m_config = config;
    m_has3dData = has3dData;
    if (m_hovered && !stripIndexValid(m_frames, *m_hovered))
        hoverCell(std::nullopt);
    else if (m_hovered) {
        const int index = *m_hovered;
        m_popup->setContent([this, index](QWidget *parent) { return buildPopup(parent, index); });
    }
    if (resized) {
        setFixedSize(sizeHint());
        updateGeometry();
    }
    update();
}

QSize FrameStripContent::sizeHint() const
{
    const int count = static_cast<int>(m_frames.size());
    const int width = 2 * kStripPadding + std::max(0, count * kCellPitch);
    const int markers = m_config.showCuboidIndicators ? kMarkerGap + 12 : 0;
    return {width, 2 * kStripPadding + kCellHeight + markers};
}

QColor FrameStripContent::cellFill(int index) const
{
    const TimelineFrameData &frame = m_frames[index];
    if (frame.isSelected)
        return QColor::fromRgba(kTimelineAccentRgba);
    if (m_hovered == index)
        return ui_kit::UIKitColor::getForeground1(this);
    if (frame.visibility == FrameVisibilityState::visible)
        return ui_kit::UIKitColor::getForeground4(this);
    return ui_kit::UIKitColor::getBorderColor(this);
}

double FrameStripContent::cellOpacity(int index) const
{
    return m_frames[index].visibility == FrameVisibilityState::visible ? 1.0 : kHiddenOpacity;
}

bool FrameStripContent::labelShown(int index) const
{
    return m_frames[index].visibility == FrameVisibilityState::visible || m_hovered == index;
}

void FrameStripContent::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect dirty = event->rect();
    const int count = static_cast<int>(m_frames.size());
    const int first = std::max(0, (dirty.left() - kStripPadding) / kCellPitch);
    const int last = std::min(count - 1, (dirty.right() - kStripPadding) / kCellPitch);
    ui_kit::TextStyle labelStyle = ui_kit::UIKitTheme::ksBodyTiny();
    labelStyle.font.setWeight(QFont::Bold);
    painter.setFont(labelStyle.font);
    m_lastPainted = 0;
    for (int i = first; i <= last; ++i) {
        ++m_lastPainted;
        const TimelineFrameData &frame = m_frames[i];
        const QRectF cell(FrameStripWidget::cellRect(i));
        QColor fill = cellFill(i);
        fill.setAlphaF(fill.alphaF() * cellOpacity(i));
        painter.setPen(frame.loadError ? QPen(QColor::fromRgba(kDangerColour), kErrorBorder)
                                       : QPen(Qt::NoPen));
        painter.setBrush(fill);
        painter.drawRoundedRect(cell, kCellRadius, kCellRadius);
        if (labelShown(i)) {
            const QColor text = frame.isSelected ? QColor(Qt::white)
                                : m_hovered == i ? ui_kit::UIKitColor::getAppCanvasColor(this)
                                                 : ui_kit::UIKitColor::getTextColor(this);
            painter.save();
            painter.translate(cell.center());
            painter.rotate(-90);
            painter.setPen(text);
            painter.drawText(
                QRectF(-cell.height() / 2, -cell.width() / 2, cell.height(), cell.width()),
                Qt::AlignCenter, frame.label);
            painter.restore();
        }
        if (m_config.showCuboidIndicators) {
            const QColor marker = frame.isActiveFrame ? QColor::fromRgba(kTimelineAccentRgba)
                                  : frame.hasCuboid   ? ui_kit::UIKitColor::getTextColor(this)
                                                      : ui_kit::UIKitColor::getBorderColor(this);
            painter.save();
            painter.translate(cell.left() + 4, cell.bottom() + kMarkerGap);
            painter.rotate(45);
            painter.setBrush(marker);
            painter.setPen(frame.hasUniqueSize ? QPen(QColor::fromRgba(kUniqueSizeColour), 2)
                                               : QPen(Qt::NoPen));
            painter.drawRoundedRect(QRectF(0, 0, kMarkerSide, kMarkerSide), 2, 2);
            painter.restore();
        }
    }
}

std::optional<int> FrameStripContent::cellAt(const QPoint &point) const
{
    if (point.x() < kStripPadding || point.y() < kStripPadding ||
        point.y() >= kStripPadding + kCellHeight)
        return std::nullopt;
    const int index = (point.x() - kStripPadding) / kCellPitch;
    if (!stripIndexValid(m_frames, index) || !FrameStripWidget::cellRect(index).contains(point))
        return std::nullopt;
    return index;
}

std::optional<int> FrameStripContent::markerAt(const QPoint &point) const
{
    if (!m_config.showCuboidIndicators)
        return std::nullopt;
    const int top = kStripPadding + kCellHeight + kMarkerGap - 2;
    if (point.y() < top || point.y() > top + 14 || point.x() < kStripPadding)
        return std::nullopt;
    const int index = (point.x() - kStripPadding) / kCellPitch;
    return stripIndexValid(m_frames, index) ? std::optional<int>(index) : std::nullopt;
}

void FrameStripContent::hoverCell(std::optional<int> index)
{
    if (m_hovered == index)
        return;
    if (m_hovered) {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(m_hoverTarget, &leave);
    }
    m_hovered = index;
    update();
    if (!index)
        return;
    const int shown = *index;
    m_hoverTarget->setGeometry(FrameStripWidget::cellRect(shown));
    m_hoverTarget->show();
    m_popup->setContent([this, shown](QWidget *parent) { return buildPopup(parent, shown); });
    const QPointF origin;
    QEnterEvent enter(origin, origin, origin);
    QCoreApplication::sendEvent(m_hoverTarget, &enter);
}

void FrameStripContent::mouseMoveEvent(QMouseEvent *event)
{
    hoverCell(cellAt(event->position().toPoint()));
}

void FrameStripContent::leaveEvent(QEvent *event)
{
    hoverCell(std::nullopt);
    QWidget::leaveEvent(event);
}

void FrameStripContent::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    if (const auto cell = cellAt(at))
        callStripFrame(m_callbacks.onFrameTap, m_frames, *cell);
    else if (const auto marker = markerAt(at))
        callStripFrame(m_callbacks.onCuboidIndicatorTap, m_frames, *marker);
}

// [error: (!) message  (redo) Retry] | (eye) (location)
QWidget *FrameStripContent::buildPopup(QWidget *parent, int index)
{
    if (!stripIndexValid(m_frames, index))
        return nullptr;
    const TimelineFrameData &frame = m_frames[index];
    const QColor canvas = ui_kit::UIKitColor::getAppCanvasColor(this);
    auto *box = new TimelineFilledBox(&ui_kit::UIKitColor::getTextColor, 1.0, 3, parent);
    box->setObjectName(QStringLiteral("hv-timeline-frame-popup"));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    if (frame.loadError) {
        auto *error = new QWidget;
        auto *errorRow = new QHBoxLayout(error);
        errorRow->setContentsMargins(8, 6, 8, 6);
        errorRow->setSpacing(0);
        auto *warning = new TimelineIconButton(ui_kit::UIKitIcon::solid(timeline_glyph::warning),
                                               12.8, 14, QString());
        warning->setIconColor(QColor::fromRgba(kDangerColour));
        warning->setEnabled(true);
        warning->setCursor(Qt::ArrowCursor);
        errorRow->addWidget(warning);
        errorRow->addSpacing(6);
        QLabel *message = stripPopupText(frame.loadError->message, false);
        message->setMaximumWidth(220);
        message->setText(
            message->fontMetrics().elidedText(frame.loadError->message, Qt::ElideRight, 220));
        errorRow->addWidget(message);
        if (m_callbacks.onRetryFrame) {
            errorRow->addSpacing(8);
            if (frame.isRetrying) {
                auto *spinner = new TimelineSpinner(13, 1.5, canvas);
                spinner->setObjectName(QStringLiteral("hv-timeline-frame-retrying"));
                errorRow->addWidget(spinner);
                errorRow->addSpacing(4);
                errorRow->addWidget(stripPopupText(frame.loadError->retryingLabel, true));
            } else {
                auto *retry = new TimelineIconButton(ui_kit::UIKitIcon::solid(timeline_glyph::redo),
                                                     12.8, 14, QString());
                retry->setObjectName(QStringLiteral("hv-timeline-frame-retry"));
                retry->setIconColor(canvas);
                const std::function<void(int)> onRetry = m_callbacks.onRetryFrame;
                retry->setAction([onRetry, index] { onRetry(index); });
                errorRow->addWidget(retry);
                errorRow->addSpacing(4);
                errorRow->addWidget(stripPopupText(frame.loadError->retryLabel, true));
            }
        }
        row->addWidget(error);
        auto *divider = new TimelineFilledBox(&ui_kit::UIKitColor::getAppCanvasColor, 0.2);
        divider->setFixedSize(1, 18);
        row->addWidget(divider, 0, Qt::AlignVCenter);
    }
    const auto addAction = [&](char32_t glyph, const char *key,
                               const std::function<void(int)> &callback) {
        auto *button = new TimelineIconButton(ui_kit::UIKitIcon::solid(glyph), 16, 32, QString());
        button->setObjectName(QString::fromLatin1(key));
        button->setIconColor(canvas);
        QPointer<FrameStripContent> self(this);
        button->setAction([callback, self, index] {
            if (self)
                callStripFrame(callback, self->m_frames, index);
        });
        row->addWidget(button);
    };
    addAction(timeline_glyph::eye, "hv-timeline-frame-isolate", m_callbacks.onIsolateFrame);
    if (m_has3dData)
        addAction(timeline_glyph::locationArrow, "hv-timeline-frame-focus-camera",
                  m_callbacks.onFocusFrameCamera);
    return box;
}

} // namespace kestrum::common
