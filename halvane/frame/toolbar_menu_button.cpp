#include "halvane/frame/toolbar_menu_button.h"

#include "halvane/frame/left_nav_bloc.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/icons/ui_kit_icon.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QMouseEvent>
#include <QPainter>

namespace halvane::frame {

namespace {
bool g_closed = false;
} // namespace

ToolbarMenuButton::ToolbarMenuButton(const FrameEnvironment &env, QWidget *parent)
    : QWidget(parent), m_env(env)
{
    setObjectName(QStringLiteral("hv-common-toolbar-menu-button"));
    setCursor(Qt::PointingHandCursor);
    setFixedSize(60, 51);
    setAttribute(Qt::WA_Hover);
    g_closed = m_env.leftNav ? m_env.leftNav->isClosed() : false;
}

bool ToolbarMenuButton::closedFlag()
{
    return g_closed;
}

void ToolbarMenuButton::tap()
{
    if (!m_env.leftNav)
        return;
    if (g_closed) {
        g_closed = false;
        m_env.leftNav->add(LeftNavMenuOpeningRequested{});
    } else {
        g_closed = true;
        m_env.leftNav->add(LeftNavMenuClosingRequested{});
    }
}

void ToolbarMenuButton::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    m_hovered = true;
    update();
    if (m_env.leftNav)
        m_env.leftNav->add(LeftNavMenuOpeningRequested{});
}

void ToolbarMenuButton::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    m_hovered = false;
    update();
    if (m_env.leftNav)
        m_env.leftNav->add(LeftNavMenuClosingRequested{});
}

void ToolbarMenuButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        tap();
    QWidget::mouseReleaseEvent(event);
}

void ToolbarMenuButton::paintEvent(QPaintEvent *)
{
    using namespace kestrum::ui_kit;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool dark = UIKitTheme::isDarkMode(this);
    const QColor mark = dark ? QColor(Qt::white) : QColor(Qt::black);
    // The product mark: a rounded square with the initial, then the chevron.
    const QRectF markBox(12, 15.5, 20, 20);
    painter.setPen(Qt::NoPen);
    painter.setBrush(mark);
    painter.drawRoundedRect(markBox, 4, 4);
    QFont font = UIKitTheme::ksLabelMedium().font;
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(dark ? QColor(Qt::black) : QColor(Qt::white));
    painter.drawText(markBox, Qt::AlignCenter, QStringLiteral("H"));
    UIKitIcon::light(0xF078).paint(painter, QRectF(36, 15.5, 14, 20), 8,
                                   m_hovered ? UIKitColor::getPrimary1(this) : mark);
}

} // namespace halvane::frame
