#include "kestrum_ui_kit/popups/ui_kit_dropdown_menu_list.h"

#include "kestrum_ui_kit/colors/ui_kit_status_colors.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/popups/popup_menu_controller.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace kestrum::ui_kit {

namespace {
constexpr int kDropdownMenuListPadding = 12;
constexpr int kDropdownMenuListIconGap = 8;
constexpr double kDropdownMenuListRadius = 4;
} // namespace

UIKitDropdownMenuList::UIKitDropdownMenuList(std::vector<UIKitDropdownMenuButtonItem> entries,
                                             PopupMenuController *controller, double width,
                                             QWidget *parent)
    : QWidget(parent), m_entries(std::move(entries)), m_controller(controller), m_width(width)
{
    setObjectName(QStringLiteral("hv-dropdown-menu"));
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    resize(sizeHint());
}

QSize UIKitDropdownMenuList::sizeHint() const
{
    return QSize(qRound(m_width), int(m_entries.size()) * kRowHeight + 2);
}

QRect UIKitDropdownMenuList::rowRect(int row) const
{
    return QRect(1, 1 + row * kRowHeight, width() - 2, kRowHeight);
}

int UIKitDropdownMenuList::rowAt(QPoint position) const
{
    for (int row = 0; row < int(m_entries.size()); ++row)
        if (rowRect(row).contains(position))
            return row;
    return -1;
}

void UIKitDropdownMenuList::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(UIKitColor::getWebBorderColor(this), 1));
    painter.setBrush(UIKitColor::getAppCardColor(this));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kDropdownMenuListRadius,
                            kDropdownMenuListRadius);
    for (int row = 0; row < int(m_entries.size()); ++row) {
        const UIKitDropdownMenuButtonItem &entry = m_entries[row];
        const QRect box = rowRect(row);
        const ButtonStatus status =
            entry.selected ? ButtonStatus::selected
                           : (row == m_hovered ? ButtonStatus::hover : ButtonStatus::idle);
        if (status != ButtonStatus::idle)
            painter.fillRect(box, defaultButtonBaseColor(this, status));
        int x = box.left() + kDropdownMenuListPadding;
        if (!entry.picture.isNull()) {
            const QRect pictureBox(x, box.center().y() - 8, 16, 16);
            painter.drawImage(pictureBox, entry.picture);
            x += 16 + kDropdownMenuListIconGap;
        } else if (!entry.icon.isNull()) {
            const double size = entry.iconSize.value_or(14);
            entry.icon.paint(painter, QRectF(x, box.center().y() - size / 2, size, size), size,
                             entry.iconColor.value_or(defaultButtonIconColor(this, status)));
            x += int(size) + kDropdownMenuListIconGap;
        }
        TextStyle style = entry.labelStyle.value_or(UIKitTheme::ksLabelLarge());
        if (entry.labelSize)
            style = style.withPixelSize(qRound(*entry.labelSize));
        painter.setFont(style.font);
        painter.setPen(
            entry.labelColor.value_or(style.color.value_or(defaultButtonTextColor(this, status))));
        painter.drawText(
            QRect(x, box.top(), box.right() - x - kDropdownMenuListPadding, box.height()),
            Qt::AlignVCenter | Qt::AlignLeft, entry.label);
    }
}

void UIKitDropdownMenuList::mouseMoveEvent(QMouseEvent *event)
{
    const int row = rowAt(event->position().toPoint());
    if (row != m_hovered) {
        m_hovered = row;
        update();
    }
}

void UIKitDropdownMenuList::leaveEvent(QEvent *)
{
    m_hovered = -1;
    update();
}

void UIKitDropdownMenuList::mouseReleaseEvent(QMouseEvent *event)
{
    const int row = rowAt(event->position().toPoint());
    if (row < 0 || event->button() != Qt::LeftButton)
        return;
    // Closing the menu deletes this list later; keep the callback before.
    const std::function<void()> onTap = m_entries[row].onTap;
    if (m_controller)
        m_controller->hideMenu();
    if (onTap)
        onTap();
}

} // namespace kestrum::ui_kit
