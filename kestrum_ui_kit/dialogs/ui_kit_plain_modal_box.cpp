#include "kestrum_ui_kit/dialogs/ui_kit_plain_modal_box.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"

#include <QPainter>

#include <cmath>

namespace kestrum::ui_kit {

namespace {
constexpr int kInner = 16;
constexpr int kOuter = 16;
} // namespace

UIKitPlainModalBox::UIKitPlainModalBox(QWidget *child, double width, std::optional<double> height,
                                       bool bordered, QWidget *parent)
    : QWidget(parent), m_child(child ? child : new QWidget), m_width(width), m_height(height),
      m_bordered(bordered)
{
    setObjectName(QStringLiteral("hv-plain-modal-box"));
    m_child->setParent(this);
    m_child->show();
}

QSize UIKitPlainModalBox::boxSize() const
{
    const int width = int(std::lround(m_width));
    if (m_height)
        return QSize(width, int(std::lround(*m_height)));
    const int inner = width - 2 * kInner;
    const int content = m_child->hasHeightForWidth() ? m_child->heightForWidth(inner)
                                                     : m_child->sizeHint().height();
    return QSize(width, std::max(0, content) + 2 * kInner);
}

QRect UIKitPlainModalBox::boxRect() const
{
    const QSize box = boxSize();
    return QRect((width() - box.width()) / 2, (height() - box.height()) / 2, box.width(),
                 box.height());
}

QSize UIKitPlainModalBox::sizeHint() const
{
    return boxSize() + QSize(2 * kOuter, 2 * kOuter);
}

void UIKitPlainModalBox::resizeEvent(QResizeEvent *event)
{
    m_child->setGeometry(boxRect().adjusted(kInner, kInner, -kInner, -kInner));
    QWidget::resizeEvent(event);
}

void UIKitPlainModalBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(UIKitColor::getBackground1(this));
    if (m_bordered)
        painter.setPen(QPen(UIKitColor::getWebBorderColor(this), 1));
    else
        painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(boxRect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
}

} // namespace kestrum::ui_kit
