#include "kestrum_ui_kit/menus/ui_kit_menu_item_view.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QFontMetricsF>
#include <QPainter>

namespace kestrum::ui_kit {

namespace {
constexpr int kMenuItemViewIcon = 16;
constexpr int kMenuItemViewGap = 8;
constexpr int kRightGap = 4;
constexpr int kMenuItemViewPadH = 12;
constexpr int kMenuItemViewPadV = 6;
constexpr int kMinWidth = 249;
} // namespace

UIKitMenuItemView::UIKitMenuItemView(UIKitMenuItemViewIconConfig iconConfig, QString text,
                                     std::optional<QString> rightText, QWidget *parent)
    : QWidget(parent), m_iconConfig(iconConfig), m_text(std::move(text)),
      m_rightText(std::move(rightText))
{}

std::pair<double, double> UIKitMenuItemView::textWidths() const
{
    const QFontMetricsF metrics(UIKitTheme::ksBodySmall().font);
    const double available = width() - 2 * kMenuItemViewPadH - kMenuItemViewIcon - kMenuItemViewGap;
    if (!m_rightText)
        return {std::max(0.0, available), 0};
    const double right = metrics.horizontalAdvance(*m_rightText);
    const double room = std::max(0.0, available - kRightGap);
    // The label takes the free width; the right text keeps its natural width when it fits in
    // half the room, else both are cut.
    const double rightWidth = std::min(right, room / 2);
    return {room - rightWidth, rightWidth};
}

QString UIKitMenuItemView::shownText() const
{
    return QFontMetricsF(UIKitTheme::ksBodySmall().font)
        .elidedText(m_text, Qt::ElideRight, textWidths().first);
}

QString UIKitMenuItemView::shownRightText() const
{
    if (!m_rightText)
        return {};
    return QFontMetricsF(UIKitTheme::ksBodySmall().font)
        .elidedText(*m_rightText, Qt::ElideRight, textWidths().second + 0.5);
}

QSize UIKitMenuItemView::sizeHint() const
{
    const QFontMetricsF metrics(UIKitTheme::ksBodySmall().font);
    double width = 2 * kMenuItemViewPadH + kMenuItemViewIcon + kMenuItemViewGap +
                   metrics.horizontalAdvance(m_text);
    if (m_rightText)
        width += kRightGap + metrics.horizontalAdvance(*m_rightText);
    return {std::max(kMinWidth, static_cast<int>(std::ceil(width))),
            2 * kMenuItemViewPadV +
                static_cast<int>(std::ceil(std::max<double>(kMenuItemViewIcon, metrics.height())))};
}

QSize UIKitMenuItemView::minimumSizeHint() const
{
    return {kMinWidth, sizeHint().height()};
}

void UIKitMenuItemView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF inner = QRectF(rect()).adjusted(kMenuItemViewPadH, kMenuItemViewPadV,
                                                 -kMenuItemViewPadH, -kMenuItemViewPadV);
    const QColor foreground = UIKitColor::getForeground2(this);
    m_iconConfig.icon.paint(painter,
                            QRectF(inner.left(), inner.top(), kMenuItemViewIcon, inner.height()),
                            kMenuItemViewIcon, foreground);
    painter.setFont(UIKitTheme::ksBodySmall().font);
    painter.setPen(foreground);
    const auto [labelWidth, rightWidth] = textWidths();
    const double x = inner.left() + kMenuItemViewIcon + kMenuItemViewGap;
    painter.drawText(QRectF(x, inner.top(), labelWidth, inner.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, shownText());
    if (m_rightText) {
        painter.setPen(QColor::fromRgba(0xFF9C9FA6));
        painter.drawText(
            QRectF(inner.right() - rightWidth, inner.top(), rightWidth + 1, inner.height()),
            Qt::AlignRight | Qt::AlignVCenter, shownRightText());
    }
}

} // namespace kestrum::ui_kit
