#include "halvane/frame/small_interaction_views.h"

#include "kestrum_ui_kit/icons/ui_kit_icon.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"
#include "kestrum_ui_kit/toolbar/ui_kit_web_toolbar_icon_button.h"

#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace halvane::frame {

using namespace kestrum::ui_kit;

namespace {

void holdChild(QWidget *host, QWidget *child)
{
    auto *layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (child)
        layout->addWidget(child);
}

bool isTap(const QWidget *widget, const QMouseEvent *event)
{
    return event->button() == Qt::LeftButton &&
           widget->rect().contains(event->position().toPoint());
}

} // namespace

GestureDetectorWithTapPosition::GestureDetectorWithTapPosition(
    std::function<void(const GesturePosition &)> onTap, QWidget *child, QWidget *parent)
    : QWidget(parent), m_onTap(std::move(onTap))
{
    holdChild(this, child);
}

void GestureDetectorWithTapPosition::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_down = GesturePosition{event->position(), event->globalPosition()};
    QWidget::mousePressEvent(event);
}

void GestureDetectorWithTapPosition::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_down && isTap(this, event) && m_onTap)
        m_onTap(*m_down);
    m_down.reset();
    QWidget::mouseReleaseEvent(event);
}

ClickableWidget::ClickableWidget(QWidget *child, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent), m_onTap(std::move(onTap))
{
    setCursor(Qt::PointingHandCursor);
    holdChild(this, child);
}

void ClickableWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (isTap(this, event) && m_onTap)
        m_onTap();
    QWidget::mouseReleaseEvent(event);
}

PerformantButton::PerformantButton(QString text, TextStyle style, std::function<void()> onTap,
                                   Qt::CursorShape cursor, QWidget *parent)
    : QWidget(parent), m_text(std::move(text)), m_style(std::move(style)), m_onTap(std::move(onTap))
{
    setCursor(cursor);
}

QSize PerformantButton::sizeHint() const
{
    const QFontMetricsF metrics(m_style.font);
    return QSizeF(metrics.horizontalAdvance(m_text) + 2, metrics.height()).toSize();
}

void PerformantButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(m_style.font);
    painter.setPen(m_style.color.value_or(palette().color(QPalette::WindowText)));
    painter.drawText(rect(), Qt::AlignCenter, m_text);
}

void PerformantButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (isTap(this, event) && m_onTap)
        m_onTap();
    QWidget::mouseReleaseEvent(event);
}

KsShadow::KsShadow(QWidget *child, QWidget *parent) : QWidget(parent)
{
    holdChild(this, child);
}

DummySingleChildStatelessWidget::DummySingleChildStatelessWidget(QWidget *child, QWidget *parent)
    : QWidget(parent)
{
    holdChild(this, child);
    if (!child)
        setFixedSize(0, 0);
}

} // namespace halvane::frame
