#include "kestrum_ui_kit/dialogs/my_dialog.h"

#include "kestrum_ui_kit/effects/ui_kit_blur.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>

namespace kestrum::ui_kit {

namespace {
constexpr QMargins kContentPadding(24, 20, 24, 24);
constexpr int kInsetHorizontal = 40;
constexpr int kInsetVertical = 24;
constexpr int kMinSurfaceWidth = 280;
constexpr double kDialogRadius = 4;
} // namespace

MyDialog::MyDialog(QWidget *content, QColor backgroundColor, QWidget *parent)
    : QWidget(parent), m_content(content), m_backgroundColor(backgroundColor)
{
    setObjectName(QStringLiteral("hv-my-dialog"));
    if (m_content)
        m_content->setParent(this);
    layoutContent();
}

QRect MyDialog::surfaceRect() const
{
    const QRect room =
        rect().adjusted(kInsetHorizontal, kInsetVertical, -kInsetHorizontal, -kInsetVertical);
    if (room.width() <= 0 || room.height() <= 0)
        return {};
    const int padX = kContentPadding.left() + kContentPadding.right();
    const int padY = kContentPadding.top() + kContentPadding.bottom();
    // A content without a layout reports no size hint: its fixed or minimum size stands in.
    const QSize hint = m_content ? m_content->sizeHint()
                                       .expandedTo(m_content->minimumSize())
                                       .boundedTo(m_content->maximumSize())
                                       .expandedTo(QSize(0, 0))
                                 : QSize();
    const int width = std::min(room.width(), std::max(kMinSurfaceWidth, hint.width() + padX));
    int contentHeight = hint.height();
    if (m_content && m_content->hasHeightForWidth())
        contentHeight = m_content->heightForWidth(std::max(0, width - padX));
    const int height = std::min(room.height(), std::max(0, contentHeight) + padY);
    return {room.left() + (room.width() - width) / 2, room.top() + (room.height() - height) / 2,
            width, height};
}

void MyDialog::layoutContent()
{
    if (!m_content)
        return;
    const QRect surface = surfaceRect();
    m_content->setGeometry(surface.isEmpty() ? QRect() : surface - kContentPadding);
    m_content->setVisible(!surface.isEmpty());
}

bool MyDialog::event(QEvent *event)
{
    // The content's preferred size changed (its texts or children did): centre it again.
    if (event->type() == QEvent::LayoutRequest)
        layoutContent();
    return QWidget::event(event);
}

void MyDialog::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutContent();
}

void MyDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The glass shows what lies behind it in the window: wrappers that exactly cover the dialog
    // (a ConfirmDialog around its MyDialog) paint nothing of their own, so the backdrop is taken
    // from below the outermost of them.
    QWidget *glass = this;
    while (glass->parentWidget() && glass->parentWidget()->parentWidget() &&
           glass->geometry() == glass->parentWidget()->rect())
        glass = glass->parentWidget();
    UIKitBlur::paintBackdrop(painter, glass, QRectF(rect()), kBlurSigma, 0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_backgroundColor);
    painter.drawRoundedRect(QRectF(surfaceRect()), kDialogRadius, kDialogRadius);
}

} // namespace kestrum::ui_kit
