#include "kestrum_ui_kit/menus/ui_kit_dropdown_menu_body.h"
#include "kestrum_core/utils/overloaded.h"

#include "kestrum_ui_kit/colors/ui_kit_status_colors.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/inputs/ui_kit_scrollbar.h"
#include "kestrum_ui_kit/menus/ui_kit_dropdown_menu_geometry.h"
#include "kestrum_ui_kit/overlay/ui_kit_overlay.h"
#include "kestrum_ui_kit/popups/popup_menu_controller.h"
#include "kestrum_ui_kit/popups/ui_kit_tooltip.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace kestrum::ui_kit {

namespace {
using kestrum::core::Overloaded;

constexpr double kDropdownMenuBodyCheck = 12.8;

constexpr int kDropdownMenuRowTooltipWaitMs = 400;

double rowHeightOf(const UIKitDropdownMenuEntry &entry)
{
    return UIKitDropdownMenuGeometry::calcSubmenuSizeByItemsList({entry}) -
           2 * UIKitDropdownMenuGeometry::verticalMenuPadding;
}
} // namespace

// An unpainted widget over a command row that carries the row's tooltip (the kit's tooltip
// follows a widget's enter and leave); it hands the pointer's moves and presses to the panel,
// so the row behaves as any other.
class DropdownRowTooltipAnchor final : public QWidget
{
public:
    DropdownRowTooltipAnchor(UIKitDropdownMenuBody &body, int row, const QString &tooltip,
                             QWidget *parent)
        : QWidget(parent), m_body(body), m_row(row)
    {
        setObjectName(QStringLiteral("hv-dropdown-menu-row-tooltip"));
        setMouseTracking(true);
        UIKitTooltipOptions options;
        options.message = tooltip;
        options.waitDurationMs = kDropdownMenuRowTooltipWaitMs;
        UIKitTooltip::attach(this, options);
    }

protected:
    void enterEvent(QEnterEvent *) override { m_body.hoverRow(m_row); }
    void mouseMoveEvent(QMouseEvent *) override { m_body.hoverRow(m_row); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_body.pressRow(m_row);
    }

private:
    UIKitDropdownMenuBody &m_body;
    int m_row;
};

// The painted rows of a panel.
class DropdownListView final : public QWidget
{
public:
    explicit DropdownListView(UIKitDropdownMenuBody &body) : QWidget(&body), m_body(body)
    {
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseMoveEvent(QMouseEvent *event) override
    {
        m_body.hoverRow(m_body.rowAt(event->position().toPoint()));
    }
    void leaveEvent(QEvent *) override
    {
        // Leaving keeps an open submenu; only the hover look goes.
        m_body.m_hovered = -1;
        update();
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            m_body.pressRow(m_body.rowAt(event->position().toPoint()));
    }

private:
    void paintCommand(QPainter &painter, const QRectF &row, const UIKitDropdownMenuButtonItem &item,
                      bool hovered, bool submenu, bool selected);

    UIKitDropdownMenuBody &m_body;
};

UIKitDropdownMenuBody::UIKitDropdownMenuBody(std::vector<UIKitDropdownMenuEntry> items,
                                             double width, std::optional<double> maxHeight,
                                             bool keepOpenOnSelect, PopupMenuController *controller,
                                             QWidget *parent)
    : QWidget(parent), m_items(std::move(items)), m_width(width), m_maxHeight(maxHeight),
      m_keepOpenOnSelect(keepOpenOnSelect), m_controller(controller)
{
    double top = 0;
    for (const auto &entry : m_items) {
        m_rowTops.push_back(top);
        top += rowHeightOf(entry);
    }
    m_rowTops.push_back(top);
    const double height = UIKitDropdownMenuGeometry::panelHeight(m_items, m_maxHeight);
    setFixedSize(qRound(width), qRound(height));
    m_list = new DropdownListView(*this);
    m_list->setFixedSize(qRound(width) - 2, qRound(top));
    m_scroll = new UIKitScrollbar(m_list, {}, this);
    // The rows lie on the panel's card colour.
    m_scroll->setAutoFillBackground(false);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->widget()->setAutoFillBackground(false);
    m_scroll->setGeometry(
        1, 1 + qRound(UIKitDropdownMenuGeometry::verticalMenuPadding), qRound(width) - 2,
        qRound(height) - 2 - 2 * qRound(UIKitDropdownMenuGeometry::verticalMenuPadding));
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (const auto *command = std::get_if<UIKitDropdownMenuButtonItem>(&m_items[i].value);
            command && command->tooltip) {
            auto *anchor =
                new DropdownRowTooltipAnchor(*this, static_cast<int>(i), *command->tooltip, m_list);
            anchor->setGeometry(rowRect(static_cast<int>(i)));
            anchor->show();
        }
        if (const auto *widget = std::get_if<UIKitDropdownMenuWidgetItem>(&m_items[i].value)) {
            if (!widget->child)
                continue;
            if (QWidget *child = widget->child(m_list)) {
                child->setGeometry(rowRect(static_cast<int>(i)));
                child->setProperty("hvMenuRow", static_cast<int>(i));
                child->installEventFilter(this);
                child->show();
            }
        }
    }
}

UIKitDropdownMenuBody::~UIKitDropdownMenuBody()
{
    closeSubmenu();
}

void UIKitDropdownMenuBody::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(UIKitColor::getWebBorderColor(this), 1));
    painter.setBrush(UIKitColor::getAppCardColor(this));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
}

QRect UIKitDropdownMenuBody::rowRect(int index) const
{
    if (index < 0 || index + 1 >= static_cast<int>(m_rowTops.size()))
        return {};
    const auto i = static_cast<std::size_t>(index);
    return QRect(0, qRound(m_rowTops[i]), m_list->width(), qRound(m_rowTops[i + 1] - m_rowTops[i]));
}

int UIKitDropdownMenuBody::rowAt(QPoint listPosition) const
{
    for (int i = 0; i + 1 < static_cast<int>(m_rowTops.size()); ++i)
        if (rowRect(i).contains(listPosition))
            return i;
    return -1;
}

bool UIKitDropdownMenuBody::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Enter) {
        const QVariant row = watched->property("hvMenuRow");
        if (row.isValid())
            hoverRow(row.toInt());
    }
    return QWidget::eventFilter(watched, event);
}

void UIKitDropdownMenuBody::closeSubmenu()
{
    if (!m_submenu)
        return;
    UIKitDropdownMenuBody *submenu = m_submenu;
    m_submenu = nullptr;
    UIKitOverlay::remove(submenu);
    submenu->deleteLater();
}

void UIKitDropdownMenuBody::hoverRow(int index)
{
    if (index != m_hovered) {
        m_hovered = index;
        m_list->update();
    }
    if (index < 0)
        return;
    const auto &entry = m_items[static_cast<std::size_t>(index)].value;
    if (std::holds_alternative<UIKitDropdownMenuSubmenuItem>(entry))
        openSubmenuFor(index);
    else if (!std::holds_alternative<UIKitDropdownCheckBoxItem>(entry))
        closeSubmenu();
}

void UIKitDropdownMenuBody::openSubmenuFor(int index)
{
    QWidget *host = UIKitOverlay::host(this);
    if (!host)
        return;
    const auto &submenu =
        std::get<UIKitDropdownMenuSubmenuItem>(m_items[static_cast<std::size_t>(index)].value);
    const QPoint entry = m_list->mapTo(host, rowRect(index).topLeft());
    const double height = UIKitDropdownMenuGeometry::panelHeight(submenu.items, m_maxHeight);
    const QPointF at = UIKitDropdownMenuGeometry::submenuPosition(
        QPointF(entry), QSizeF(host->size()), m_width, height);
    if (m_submenu && at == m_submenuAt)
        return;
    closeSubmenu();
    m_submenuAt = at;
    auto *panel = new UIKitDropdownMenuBody(submenu.items, m_width, m_maxHeight, m_keepOpenOnSelect,
                                            m_controller, host);
    panel->move(at.toPoint());
    m_submenu = panel;
    UIKitOverlay::insert(this, panel);
    panel->show();
    panel->raise();
}

void UIKitDropdownMenuBody::pressRow(int index)
{
    if (index < 0 || index >= static_cast<int>(m_items.size()))
        return;
    const bool keepOpen = m_keepOpenOnSelect;
    QPointer<PopupMenuController> controller = m_controller;
    std::visit(Overloaded{[&](const UIKitDropdownMenuButtonItem &item) {
                              if (!item.onTap)
                                  return;
                              const auto action = item.onTap;
                              action();
                              if (!keepOpen && controller)
                                  controller->hideMenu();
                          },
                          [](const UIKitDropdownMenuSubmenuItem &item) {
                              if (item.onTap)
                                  item.onTap();
                          },
                          [](const UIKitDropdownCheckBoxItem &item) {
                              if (item.onTap)
                                  item.onTap();
                          },
                          [](const UIKitDropdownMenuTitleItemWithAction &item) {
                              if (item.onAction)
                                  item.onAction();
                          },
                          [](const auto &) {}},
               m_items[static_cast<std::size_t>(index)].value);
}

void DropdownListView::paintCommand(QPainter &painter, const QRectF &row,
                                    const UIKitDropdownMenuButtonItem &item, bool hovered,
                                    bool submenu, bool selected)
{
    const bool disabled = !submenu && !item.onTap;
    const ButtonStatus status = disabled ? ButtonStatus::disabled : ButtonStatus::idle;
    if (hovered && !disabled)
        painter.fillRect(row, defaultButtonBaseColor(this, ButtonStatus::hover));
    double x = row.left() + 10;
    if (selected)
        UIKitIcon::solid(0xF00C).paint(
            painter, QRectF(x, row.top(), kDropdownMenuBodyCheck, row.height()),
            kDropdownMenuBodyCheck, defaultButtonIconColor(this, status));
    x += kDropdownMenuBodyCheck + 10;
    if (!item.icon.isNull()) {
        const double size = item.iconSize.value_or(16);
        QColor color = item.iconColor.value_or(defaultButtonIconColor(this, status));
        if (disabled && item.iconColor)
            color.setAlphaF(0.25);
        item.icon.paint(painter, QRectF(x, row.top(), size, row.height()), size, color);
        x += size + 10;
    }
    TextStyle style = item.labelStyle.value_or(UIKitTheme::ksBodySmall());
    if (item.labelSize)
        style = style.withPixelSize(qRound(*item.labelSize));
    painter.setFont(style.font);
    painter.setPen(item.labelColor.value_or(defaultButtonTextColor(this, status)));
    const double right = row.right() - 10 - (submenu ? kDropdownMenuBodyCheck + 4 : 0);
    const QString label =
        QFontMetricsF(style.font).elidedText(item.label, Qt::ElideRight, std::max(0.0, right - x));
    painter.drawText(QRectF(x, row.top(), right - x, row.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, label);
    if (submenu)
        UIKitIcon::solid(0xF0DA).paint(
            painter, QRectF(right, row.top(), kDropdownMenuBodyCheck, row.height()),
            kDropdownMenuBodyCheck, defaultButtonIconColor(this, status));
}

void DropdownListView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool dark = UIKitTheme::isDarkMode(this);
    for (int i = 0; i < static_cast<int>(m_body.m_items.size()); ++i) {
        const QRectF row = m_body.rowRect(i);
        const bool hovered = i == m_body.m_hovered;
        std::visit(
            Overloaded{
                [&](const UIKitDropdownMenuButtonItem &item) {
                    paintCommand(painter, row, item, hovered, false, item.selected);
                },
                [&](const UIKitDropdownMenuSubmenuItem &item) {
                    UIKitDropdownMenuButtonItem command{.label = item.label, .icon = item.icon};
                    paintCommand(painter, row, command, hovered, true, item.selected);
                },
                [&](const UIKitDropdownCheckBoxItem &item) {
                    if (hovered)
                        painter.fillRect(row, defaultButtonBaseColor(this, ButtonStatus::hover));
                    const QColor color =
                        item.color.value_or(dark ? QColor(Qt::white) : QColor(Qt::black));
                    const UIKitIcon box = item.selected ? item.checkedIcon : item.uncheckedIcon;
                    const bool left =
                        item.iconPosition == UIKitDropdownCheckBoxItemIconPosition::left;
                    const QRectF icon(left ? row.left() + 15 : row.right() - 15 - 16, row.top(), 16,
                                      row.height());
                    box.paint(painter, icon, 16, color);
                    painter.setFont(UIKitTheme::ksBodySmall().font);
                    painter.setPen(UIKitColor::getTextColor(this));
                    const QRectF text = left ? row.adjusted(15 + 16 + 10, 0, -15, 0)
                                             : row.adjusted(15, 0, -15 - 16 - 10, 0);
                    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, item.label);
                },
                [&](const UIKitDropdownMenuTitleItem &item) {
                    const TextStyle style = item.emphasized
                                                ? UIKitTheme::ksBodySmall().withWeight(500)
                                                : UIKitTheme::ksBodyExtraSmall().withColor(
                                                      QColor::fromRgba(0xFFB8BABF));
                    painter.setFont(style.font);
                    painter.setPen(style.color.value_or(UIKitColor::getTextColor(this)));
                    painter.drawText(row.adjusted(10, 0, -10, 0),
                                     (item.centered ? Qt::AlignHCenter : Qt::AlignLeft) |
                                         Qt::AlignVCenter,
                                     item.upperCase ? item.text.toUpper() : item.text);
                },
                [&](const UIKitDropdownMenuTitleItemWithAction &item) {
                    painter.setFont(UIKitTheme::ksBodyExtraSmall().font);
                    painter.setPen(QColor::fromRgba(0xFFB8BABF));
                    painter.drawText(row.adjusted(10, 0, -30, 0), Qt::AlignLeft | Qt::AlignVCenter,
                                     item.title.upperCase ? item.title.text.toUpper()
                                                          : item.title.text);
                    UIKitIcon::light(0xF00D).paint(
                        painter, QRectF(row.right() - 26, row.top(), 16, row.height()),
                        kDropdownMenuBodyCheck, UIKitColor::getTextColor(this));
                },
                [&](const UIKitDropdownMenuDividerItem &) {
                    painter.setPen(QPen(UIKitColor::getWebBorderColor(this), 0));
                    painter.drawLine(QPointF(row.left(), row.center().y()),
                                     QPointF(row.right(), row.center().y()));
                },
                [&](const UIKitDropdownMenuWidgetItem &) {}},
            m_body.m_items[static_cast<std::size_t>(i)].value);
    }
}

} // namespace kestrum::ui_kit
