#include "halvane/frame/toolbar_search_button.h"

#include "halvane/i18n/s.h"
#include "halvane/i18n/texts_for.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/icons/ui_kit_icon.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"
#include "kestrum_ui_kit/toolbar/ui_kit_web_toolbar_icon_button.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace halvane::frame {

using namespace kestrum::ui_kit;

ToolbarSearchButton::ToolbarSearchButton(const FrameEnvironment &env,
                                         std::optional<QString> extraParams, bool expanded,
                                         QWidget *parent)
    : QWidget(parent), m_env(env), m_extraParams(std::move(extraParams)), m_expanded(expanded)
{
    if (!m_expanded) {
        setObjectName(QStringLiteral("hv-common-toolbar-search-icon-button"));
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        ToolbarIconButtonOptions options;
        options.icon = UIKitIcon::light(0xF002);
        options.iconSize = 16;
        options.tooltip = textsFor(this).globalSearch_placeholder();
        options.onPressed = [this] { open(); };
        layout->addWidget(new UIKitWebToolbarIconButton(std::move(options), this));
        setFixedSize(51, 51);
        return;
    }
    setObjectName(QStringLiteral("hv-common-toolbar-search-button"));
    setCursor(Qt::IBeamCursor);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
    setFixedHeight(52);
    applyWidth();
}

double ToolbarSearchButton::wideWidthFor(double windowWidth)
{
    return std::clamp(windowWidth * 0.3, 0.0, 600.0);
}

void ToolbarSearchButton::applyWidth()
{
    const double windowWidth = window() ? window()->width() : 0;
    // The box plus its outer padding of 12 on each side.
    setFixedWidth(static_cast<int>(wideWidthFor(windowWidth)) + 24);
}

QSize ToolbarSearchButton::sizeHint() const
{
    return m_expanded ? QSize(width(), 52) : QSize(51, 51);
}

void ToolbarSearchButton::open()
{
    if (m_env.openSearch)
        m_env.openSearch(this, m_extraParams);
}

bool ToolbarSearchButton::eventFilter(QObject *watched, QEvent *event)
{
    if (m_expanded && watched == window() && event->type() == QEvent::Resize)
        applyWidth();
    return QWidget::eventFilter(watched, event);
}

void ToolbarSearchButton::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_expanded)
        return;
    if (window() != this && window() != m_watchedWindow) {
        if (m_watchedWindow)
            m_watchedWindow->removeEventFilter(this);
        m_watchedWindow = window();
        m_watchedWindow->installEventFilter(this);
    }
    applyWidth();
    // The wide box takes the focus when it first appears.
    if (!m_focusRequested) {
        m_focusRequested = true;
        setFocus(Qt::OtherFocusReason);
    }
}

void ToolbarSearchButton::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    m_hovered = true;
    update();
}

void ToolbarSearchButton::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    m_hovered = false;
    update();
}

void ToolbarSearchButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_expanded && event->button() == Qt::LeftButton &&
        rect().contains(event->position().toPoint()))
        open();
    QWidget::mouseReleaseEvent(event);
}

void ToolbarSearchButton::paintEvent(QPaintEvent *)
{
    if (!m_expanded)
        return;
    const bool dark = UIKitTheme::isDarkMode(this);
    const QColor border = UIKitColor::getWebBorderColor(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(12.5, 8.5, -12.5, -8.5);
    QPainterPath path;
    path.addRoundedRect(box, 4, 4);
    if (m_hovered) {
        painter.fillPath(path, border);
    } else {
        painter.setPen(QPen(border, 1));
        painter.drawPath(path);
    }
    const QColor iconColor = m_hovered ? QColor(0xFF, 0x5C, 0x00)
                                       : (dark ? QColor(Qt::white) : QColor(0x29, 0x2C, 0x33));
    const QColor textColor = dark ? QColor(0x9C, 0x9F, 0xA6) : QColor(0xB8, 0xBA, 0xBF);
    const QRectF content = box.adjusted(12, 0, -12, 0);
    UIKitIcon::light(0xF002).paint(
        painter, QRectF(content.left(), content.top(), 16, content.height()), 16, iconColor);
    const TextStyle bodyStyle = UIKitTheme::ksBodySmall();
    painter.setFont(bodyStyle.font);
    painter.setPen(textColor);
    const QRectF textBox(content.left() + 31, content.top(), content.width() - 31,
                         content.height());
    // The key hint on the right.
    const TextStyle labelStyle = UIKitTheme::ksLabelSmall();
    const QString hint = QStringLiteral("Ctrl +") + QStringLiteral(" K");
    const QFontMetricsF hintMetrics(labelStyle.font);
    const double hintWidth = hintMetrics.horizontalAdvance(hint) + 8;
    const double hintHeight = hintMetrics.height() + 4;
    const QRectF hintBox(content.right() - hintWidth, content.center().y() - hintHeight / 2,
                         hintWidth, hintHeight);
    painter.drawText(textBox.adjusted(0, 0, -hintWidth - 8, 0), Qt::AlignVCenter | Qt::AlignLeft,
                     QFontMetricsF(bodyStyle.font)
                         .elidedText(textsFor(this).globalSearch_placeholder(), Qt::ElideRight,
                                     std::max(0.0, textBox.width() - hintWidth - 8)));
    QPainterPath hintPath;
    hintPath.addRoundedRect(hintBox, 4, 4);
    painter.fillPath(hintPath, border);
    painter.setFont(labelStyle.font);
    painter.drawText(hintBox, Qt::AlignCenter, hint);
}

} // namespace halvane::frame
