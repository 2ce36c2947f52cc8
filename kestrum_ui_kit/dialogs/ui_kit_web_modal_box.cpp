#include "kestrum_ui_kit/dialogs/ui_kit_web_modal_box.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>

namespace kestrum::ui_kit {

namespace {
constexpr double kRadius = 4;
constexpr double kContentRadius = 3;
} // namespace

UIKitWebModalBox::UIKitWebModalBox(QWidget *content, bool border, std::optional<QColor> color,
                                   QWidget *parent)
    : QWidget(parent), m_content(content), m_border(border), m_color(std::move(color))
{
    setObjectName(QStringLiteral("hv-modal-box"));
    m_content->setParent(this);
    m_content->show();
}

int UIKitWebModalBox::contentHeightFor(int boxWidth) const
{
    const int inner = boxWidth - 2;
    if (m_content->hasHeightForWidth())
        return m_content->heightForWidth(inner) + 2;
    const QSize hint = m_content->sizeHint();
    return (hint.isValid() ? hint.height() : m_content->height()) + 2;
}

void UIKitWebModalBox::resizeEvent(QResizeEvent *event)
{
    m_content->setGeometry(rect().adjusted(1, 1, -1, -1));
    // The content is clipped to the inner rounded rectangle.
    QPainterPath clip;
    clip.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(m_content->size())), kContentRadius,
                        kContentRadius);
    m_content->setMask(QRegion(clip.toFillPolygon().toPolygon()));
    QWidget::resizeEvent(event);
}

void UIKitWebModalBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setBrush(m_color.value_or(UIKitColor::getAppCardColor(this)));
    if (m_border)
        painter.setPen(
            QPen(QColor::fromRgba(UIKitTheme::isDarkMode(this) ? 0xFF2A2A2A : 0xFFE8E8E8), 1));
    else
        painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(box, kRadius, kRadius);
}

} // namespace kestrum::ui_kit
