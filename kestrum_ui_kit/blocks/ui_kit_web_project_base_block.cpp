#include "kestrum_ui_kit/blocks/ui_kit_web_project_base_block.h"

#include "kestrum_ui_kit/colors/ui_kit_status_colors.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/dialogs/ui_kit_modal_box_effect.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"
#include "kestrum_ui_kit/toolbar/ui_kit_web_toolbar_icon_button.h"
#include "kestrum_ui_kit/toolbar/ui_kit_web_toolbar_menu_buttons.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace kestrum::ui_kit {

namespace {
constexpr int kProjectBaseBlockInset = 8;
constexpr int kStrip = 8;
const QColor kConnectorGrey = QColor::fromRgba(0xFF9C9FA6);

// The card: fill, accent strip and border; the content sits right of the strip.
class BlockCard final : public QWidget
{
public:
    BlockCard(UIKitWebProjectBaseBlock &block, QWidget *parent) : QWidget(parent), m_block(block)
    {
        setObjectName(QStringLiteral("hv-project-block-card"));
        setAttribute(Qt::WA_TransparentForMouseEvents, false);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), 4, 4);
        painter.setClipPath(clip);
        painter.fillRect(rect(), m_block.cardFill());
        painter.setClipping(false);
        QColor strip = m_accent;
        strip.setAlphaF(m_block.stripOpacity());
        QPainterPath stripPath;
        stripPath.addRoundedRect(QRectF(0, 0, kStrip + 3, height()), 3, 3);
        QPainterPath square;
        square.addRect(QRectF(kStrip, 0, 3, height()));
        painter.fillPath(stripPath.subtracted(square), strip);
        painter.setPen(QPen(m_block.borderColor(), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    }

public:
    QColor m_accent;

private:
    UIKitWebProjectBaseBlock &m_block;
};

// The add-station connector: dot, line, "ADD STATION" and the round arrow button.
class Connector final : public QWidget
{
public:
    Connector(const std::vector<UIKitDropdownMenuEntry> &entries, bool straight,
              std::function<void(bool)> onMenuVisibilityChange, QWidget *parent)
        : QWidget(parent), m_empty(entries.empty())
    {
        setObjectName(QStringLiteral("hv-project-block-connector"));
        const UIKitIcon glyph = UIKitIcon::solid(straight ? 0xF178 : 0xF149);
        if (m_empty) {
            ToolbarIconButtonOptions options;
            options.icon = glyph;
            options.iconSize = 12.8;
            options.width = 30;
            options.height = 30;
            options.borderRadius = 9999;
            options.animatePress = true;
            m_button = new UIKitWebToolbarIconButton(options, this);
        } else {
            ToolbarIconButtonWithMenuOptions options;
            options.items = entries;
            options.icon = glyph;
            options.iconSize = 12.8;
            options.width = 30;
            options.height = 30;
            options.borderRadius = 9999;
            options.menuWidth = 200;
            options.menuMaxHeight = 300;
            options.isTransparent = false;
            options.onMenuVisibilityChange = std::move(onMenuVisibilityChange);
            m_button = new UIKitWebToolbarIconButtonWithMenu(options, this);
        }
        m_button->setObjectName(QStringLiteral("hv-project-block-connector-button"));
        const QFontMetricsF metrics(font());
        m_button->move(int(labelRight()), 0);
        setFixedSize(UIKitWebProjectBaseBlock::kConnectorWidth, 30);
    }

    [[nodiscard]] bool isEmpty() const { return m_empty; }
    [[nodiscard]] QWidget *button() const { return m_button; }
    [[nodiscard]] static QString text() { return QStringLiteral("Add Station").toUpper(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(m_empty ? 0.5 : 1.0);
        const double mid = height() / 2.0;
        painter.setPen(Qt::NoPen);
        painter.setBrush(kConnectorGrey);
        painter.drawEllipse(QPointF(2.5, mid), 2.5, 2.5);
        painter.fillRect(QRectF(5, mid - 1, 38.5, 2), kConnectorGrey);
        const QFont labelFont = UIKitTheme::ksBodyExtraSmall().withWeight(500).font;
        const QFontMetricsF metrics(labelFont);
        const QRectF patch(43.5, mid - metrics.height() / 2 - 2, labelWidth(),
                           metrics.height() + 4);
        painter.fillRect(patch, UIKitColor::getAppCanvasColor(this));
        painter.setFont(labelFont);
        painter.setPen(m_empty ? kConnectorGrey : UIKitColor::getTextColor(this));
        painter.drawText(patch.adjusted(4, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft, text());
    }

private:
    [[nodiscard]] double labelWidth() const
    {
        const QFontMetricsF metrics(UIKitTheme::ksBodyExtraSmall().withWeight(500).font);
        return 4 + metrics.horizontalAdvance(text()) + 8;
    }
    [[nodiscard]] double labelRight() const { return 43.5 + labelWidth(); }

    bool m_empty;
    QWidget *m_button = nullptr;
};
} // namespace

UIKitWebProjectBaseBlock::UIKitWebProjectBaseBlock(UIKitWebProjectBaseBlockOptions options,
                                                   QWidget *parent)
    : QWidget(parent), m_options(std::move(options))
{
    setObjectName(QStringLiteral("hv-project-base-block"));
    setFixedSize(kNodeWidth + kConnectorWidth, kTopRoom + kNodeHeight);
    auto *card = new BlockCard(*this, this);
    card->m_accent = m_options.color;
    m_card = card;
    m_card->setGeometry(cardRect());
    m_shadow = new UIKitModalBoxEffect(5, 4, m_card);
    m_card->setGraphicsEffect(m_shadow);
    if (m_options.child) {
        m_options.child->setParent(m_card);
        m_options.child->setGeometry(kStrip, 0, m_card->width() - kStrip, m_card->height());
        m_options.child->show();
    }
    if (m_options.isHoverable) {
        setAttribute(Qt::WA_Hover);
        setCursor(Qt::PointingHandCursor);
    }
    QPointer<UIKitWebProjectBaseBlock> self(this);
    auto onVisibility = [self](bool visible) {
        if (self)
            self->setMenuVisible(visible);
    };
    if (m_options.menuItems) {
        ToolbarIconButtonWithMenuOptions ellipsis;
        ellipsis.items = *m_options.menuItems;
        ellipsis.icon = UIKitIcon::light(0xF141);
        ellipsis.width = 40;
        ellipsis.height = 30;
        ellipsis.borderRadius = 4;
        ellipsis.menuWidth = 200;
        ellipsis.isTransparent = false;
        ellipsis.onMenuVisibilityChange = onVisibility;
        m_ellipsis = new UIKitWebToolbarIconButtonWithMenu(ellipsis, this);
        m_ellipsis->setObjectName(QStringLiteral("hv-project-block-ellipsis"));
        const QRect node = nodeRect();
        m_ellipsis->move(node.right() + 1 - 30 - 40, node.top() - 10);
        if (m_options.showAddStation) {
            m_connector = new Connector(
                m_options.addStationItems.value_or(std::vector<UIKitDropdownMenuEntry>{}),
                m_options.straightArrow, onVisibility, this);
            m_connector->move(node.right() + 1, node.top() + 32);
        }
    }
    refresh();
}

QRect UIKitWebProjectBaseBlock::nodeRect() const
{
    return QRect(0, kTopRoom, kNodeWidth, kNodeHeight);
}

QRect UIKitWebProjectBaseBlock::cardRect() const
{
    return nodeRect().adjusted(kProjectBaseBlockInset, kProjectBaseBlockInset,
                               -kProjectBaseBlockInset, -kProjectBaseBlockInset);
}

double UIKitWebProjectBaseBlock::elevation() const
{
    return (m_options.isSelected || m_hovered) ? 15 : 5;
}

double UIKitWebProjectBaseBlock::stripOpacity() const
{
    return (m_hovered || m_options.isSelected) ? 1.0 : 0.5;
}

QColor UIKitWebProjectBaseBlock::cardFill() const
{
    return m_hovered ? defaultButtonBaseColor(this, ButtonStatus::hover)
                     : UIKitColor::getWebProjectBlockColor(this);
}

QColor UIKitWebProjectBaseBlock::borderColor() const
{
    if (m_options.isSelected)
        return m_options.color;
    return QColor::fromRgba(UIKitTheme::isDarkMode(this) ? 0xFF2A2A2A : 0xFFE8E8E8);
}

void UIKitWebProjectBaseBlock::setMenuVisible(bool visible)
{
    m_menuVisible = visible;
    if (visible && m_options.onMenuOpened)
        m_options.onMenuOpened();
    refresh();
}

void UIKitWebProjectBaseBlock::refresh()
{
    m_shadow->setElevation(elevation());
    if (m_ellipsis)
        m_ellipsis->setVisible(isActive());
    if (m_connector)
        m_connector->setVisible(isActive());
    m_card->update();
    update();
}

void UIKitWebProjectBaseBlock::enterEvent(QEnterEvent *event)
{
    if (m_options.isHoverable) {
        m_hovered = true;
        refresh();
    }
    QWidget::enterEvent(event);
}

void UIKitWebProjectBaseBlock::leaveEvent(QEvent *event)
{
    if (m_hovered) {
        m_hovered = false;
        refresh();
    }
    QWidget::leaveEvent(event);
}

void UIKitWebProjectBaseBlock::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    // The node and its caption take taps; the connector column does not.
    const QRect tappable = nodeRect().adjusted(0, -kTopRoom, 0, 0);
    if (event->button() == Qt::LeftButton && tappable.contains(at) && m_options.onTap)
        m_options.onTap();
    event->accept();
}

void UIKitWebProjectBaseBlock::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_options.isSelected) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(UIKitColor::withOpacity(m_options.color, 0.25));
        painter.drawRoundedRect(QRectF(nodeRect()), 12, 12);
    }
    if (!m_options.label.isEmpty()) {
        painter.setFont(UIKitTheme::ksLabelMedium().font);
        painter.setPen(UIKitColor::withOpacity(UIKitColor::getTextColor(this), 0.5));
        const QFontMetricsF metrics(painter.font());
        painter.drawText(QPointF(10, nodeRect().top() - 20 + metrics.ascent()), caption());
    }
}

} // namespace kestrum::ui_kit
