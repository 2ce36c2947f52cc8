#include "kestrum_ui_kit/inputs/ui_kit_scrollbar.h"

#include "kestrum_ui_kit/animation/ui_kit_timer.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"

#include <QEvent>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace kestrum::ui_kit {

namespace {
constexpr int kThickness = 6;
constexpr int kTrackPadding = 4;
constexpr auto kFadeAfter = std::chrono::milliseconds(600);
} // namespace

UIKitScrollbar::UIKitScrollbar(QWidget *child, UIKitScrollbarOptions options, QWidget *parent)
    : QScrollArea(parent), m_options(options), m_content(child)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
    m_holder = new QWidget;
    m_content->setParent(m_holder);
    setWidget(m_holder);
    // A content with a layout hears its size wishes change as a layout request of its own; one
    // without hears it through its parent (the holder, which has no layout).
    m_content->installEventFilter(this);
    m_holder->installEventFilter(this);
    const bool vertical = m_options.orientation == Qt::Vertical;
    setHorizontalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    m_hideTimer = new UIKitTimer(this);
    connect(m_hideTimer, &UIKitTimer::timeout, this, [this] {
        m_scrolling = false;
        applyStyle();
    });
    QScrollBar *bar = vertical ? verticalScrollBar() : horizontalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, &UIKitScrollbar::scrolled);
    applyStyle();
}

bool UIKitScrollbar::isThumbShown() const
{
    return m_options.thumbVisibility || m_scrolling;
}

QColor UIKitScrollbar::thumbColor() const
{
    QColor color = UIKitColor::getTextColor(this);
    color.setAlphaF(0.4);
    return color;
}

void UIKitScrollbar::scrolled()
{
    if (m_options.thumbVisibility)
        return;
    if (!m_scrolling) {
        m_scrolling = true;
        applyStyle();
    }
    m_hideTimer->start(kFadeAfter, true);
}

void UIKitScrollbar::applyStyle()
{
    const QColor thumb = isThumbShown() ? thumbColor() : QColor(Qt::transparent);
    const QString sheet =
        QStringLiteral("QScrollBar { background: transparent; margin: %1px; width: %2px; height: "
                       "%2px; } QScrollBar::handle { background: %3; border-radius: %4px; "
                       "min-height: 24px; min-width: 24px; } QScrollBar::add-line, "
                       "QScrollBar::sub-line { width: 0; height: 0; } QScrollBar::add-page, "
                       "QScrollBar::sub-page { background: transparent; }")
            .arg(kTrackPadding)
            .arg(kThickness + 2 * kTrackPadding)
            .arg(thumb.name(QColor::HexArgb))
            .arg(kThickness / 2);
    verticalScrollBar()->setStyleSheet(sheet);
    horizontalScrollBar()->setStyleSheet(sheet);
}

void UIKitScrollbar::placeContent()
{
    const int available = viewport()->width();
    const int padding = qRound(m_options.horizontalPadding);
    int contentWidth = std::max(0, available - 2 * padding);
    int left = padding;
    if (std::isfinite(m_options.maxWidth) && contentWidth > m_options.maxWidth) {
        contentWidth = static_cast<int>(m_options.maxWidth);
        left = (available - contentWidth) / 2;
    }
    const bool vertical = m_options.orientation == Qt::Vertical;
    const int contentHeight = m_content->hasHeightForWidth()
                                  ? m_content->heightForWidth(contentWidth)
                                  : m_content->sizeHint().height();
    if (vertical) {
        m_content->setGeometry(left, 0, contentWidth,
                               std::max({contentHeight, m_content->minimumHeight(), 0}));
        m_holder->resize(available, m_content->height());
    } else {
        const QSize hint = m_content->sizeHint();
        m_content->setGeometry(padding, 0, hint.width(), viewport()->height());
        m_holder->resize(hint.width() + 2 * padding, viewport()->height());
    }
}

void UIKitScrollbar::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    placeContent();
}

bool UIKitScrollbar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::LayoutRequest && (watched == m_content || watched == m_holder))
        placeContent();
    return QScrollArea::eventFilter(watched, event);
}

void UIKitScrollbar::changeEvent(QEvent *event)
{
    QScrollArea::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyStyle();
}

} // namespace kestrum::ui_kit
