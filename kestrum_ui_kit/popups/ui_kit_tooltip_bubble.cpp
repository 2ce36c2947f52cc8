#include "kestrum_ui_kit/popups/ui_kit_tooltip_bubble.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace kestrum::ui_kit {

namespace {
constexpr double kTooltipBubbleRadius = 4;
constexpr double kDefaultPadding = 4;
} // namespace

UIKitTooltipBubble::UIKitTooltipBubble(const QWidget *context, const UIKitTooltipOptions &options,
                                       QWidget *parent)
    : QWidget(parent), m_background(options.color.value_or(UIKitColor::getTextColor(context))),
      m_border(options.borderColor),
      m_style(options.textStyle.value_or(
          UIKitTheme::ksLabelMedium().withColor(UIKitColor::getAppCardColor(context)))),
      m_padding(options.padding.value_or(kDefaultPadding))
{
    setObjectName(QStringLiteral("hv-tooltip"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const QSize limit = options.maxSize.value_or(QSize(480, 2000));
    QSizeF content;
    if (options.richMessage) {
        m_rich = true;
        m_document.setDefaultFont(m_style.font);
        m_document.setHtml(*options.richMessage);
        m_document.setDocumentMargin(0);
        m_document.setTextWidth(-1);
        if (m_document.idealWidth() > limit.width() - 2 * m_padding)
            m_document.setTextWidth(limit.width() - 2 * m_padding);
        content = m_document.size();
    } else {
        m_text = options.message.value_or(QString());
        const QFontMetricsF metrics(m_style.font);
        content = QSizeF(
            std::min<double>(metrics.horizontalAdvance(m_text), limit.width() - 2 * m_padding),
            metrics.height());
    }
    resize(int(std::ceil(content.width() + 2 * m_padding)),
           int(std::ceil(content.height() + 2 * m_padding)));
}

void UIKitTooltipBubble::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(m_border ? QPen(*m_border, 1) : Qt::NoPen);
    painter.setBrush(m_background);
    painter.drawRoundedRect(box, kTooltipBubbleRadius, kTooltipBubbleRadius);
    const QRectF inner = QRectF(rect()).adjusted(m_padding, m_padding, -m_padding, -m_padding);
    if (m_rich) {
        painter.translate(inner.topLeft());
        m_document.drawContents(&painter);
        return;
    }
    painter.setFont(m_style.font);
    painter.setPen(m_style.color.value_or(Qt::black));
    painter.drawText(inner, Qt::AlignCenter, m_text);
}

} // namespace kestrum::ui_kit
