#include "kestrum_ui_kit/headers/ui_web_header_tab.h"

#include "kestrum_ui_kit/buttons/ui_kit_web_base_toolbar_button.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace kestrum::ui_kit {

namespace {
constexpr int kHeaderTabButtonHeight = 30;
constexpr int kUnderlineGap = 8;
constexpr int kUnderline = 2;
constexpr int kRightPadding = 8;

// The tab's row painted over the transparent toolbar button.
class TabContent final : public QWidget
{
public:
    TabContent(const UIWebHeaderTab &tab, UIWebHeaderTabOptions options, QWidget *parent)
        : QWidget(parent), m_tab(tab), m_options(std::move(options))
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        double x = 8;
        const UIKitIcon glyph = m_options.isSelected ? m_options.selectedIcon : m_options.icon;
        glyph.paint(painter, QRectF(x, 0, 16, height()), 16, m_tab.glyphColor());
        x += 16 + 16;
        const QFont font = UIKitTheme::ksLabelSmall().font;
        const QFontMetricsF metrics(font);
        const QColor label = m_tab.labelColor();
        double bubbleWidth = 0;
        QFont countFont = font;
        countFont.setPixelSize(10);
        if (m_tab.showsBubble())
            bubbleWidth = 8 + QFontMetricsF(countFont).horizontalAdvance(*m_options.count) + 16;
        const double labelRoom = std::max(0.0, width() - x - 8 - bubbleWidth);
        const QString text =
            metrics.elidedText(m_options.label.toUpper(), Qt::ElideRight, labelRoom);
        painter.setFont(font);
        painter.setPen(label);
        painter.drawText(QRectF(x, 0, labelRoom, height()), Qt::AlignVCenter | Qt::AlignLeft, text);
        x += metrics.horizontalAdvance(text);
        if (m_tab.showsBubble()) {
            x += 8;
            const QFontMetricsF countMetrics(countFont);
            const QRectF bubble(x, (height() - countMetrics.height() - 2) / 2,
                                countMetrics.horizontalAdvance(*m_options.count) + 16,
                                countMetrics.height() + 2);
            painter.setPen(Qt::NoPen);
            painter.setBrush(UIKitColor::withOpacity(label, 0.1));
            painter.drawRoundedRect(bubble, 12, 12);
            painter.setFont(countFont);
            painter.setPen(label);
            painter.drawText(bubble, Qt::AlignCenter, *m_options.count);
        }
    }

private:
    const UIWebHeaderTab &m_tab;
    UIWebHeaderTabOptions m_options;
};
} // namespace

UIWebHeaderTab::UIWebHeaderTab(UIWebHeaderTabOptions options, QWidget *parent)
    : QWidget(parent), m_options(std::move(options))
{
    setObjectName(QStringLiteral("hv-header-tab"));
    const int width = int(std::lround(m_options.width));
    setFixedSize(width + kRightPadding, kHeaderTabButtonHeight + kUnderlineGap + kUnderline);
    ToolbarButtonOptions base;
    base.color = Qt::transparent;
    base.hoverColor = Qt::transparent;
    base.tapColor = Qt::transparent;
    base.width = width;
    base.height = kHeaderTabButtonHeight;
    base.borderRadius = 4;
    base.onPressed = m_options.onTap;
    m_button = new UIKitWebBaseToolbarButton(base, this);
    m_button->setGeometry(0, 0, width, kHeaderTabButtonHeight);
    auto *content = new TabContent(*this, m_options, m_button);
    content->setGeometry(0, 0, width, kHeaderTabButtonHeight);
}

bool UIWebHeaderTab::showsBubble() const
{
    return m_options.count && *m_options.count != QStringLiteral("0");
}

QColor UIWebHeaderTab::labelColor() const
{
    return m_options.isSelected ? UIKitColor::getTextColor(this)
                                : UIKitColor::getTextColorL600D400(this);
}

QColor UIWebHeaderTab::glyphColor() const
{
    return m_options.isSelected ? QColor::fromRgba(0xFFD291F1)
                                : UIKitColor::getTextColorL600D400(this);
}

QColor UIWebHeaderTab::underlineColor() const
{
    return m_options.isSelected ? QColor::fromRgba(0xFFA422E1) : QColor(Qt::transparent);
}

void UIWebHeaderTab::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(QRectF(0, kHeaderTabButtonHeight + kUnderlineGap, m_options.width, kUnderline),
                     underlineColor());
}

} // namespace kestrum::ui_kit
