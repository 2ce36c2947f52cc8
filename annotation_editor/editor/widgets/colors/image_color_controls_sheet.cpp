#include "annotation_editor/editor/widgets/colors/image_color_controls_sheet.h"

#include "annotation_editor/editor/widgets/colors/image_color_controls.h"

#include <kestrum_common/utils/image_color_transformation_cubit.h>
#include <kestrum_common/utils/tree_provider.h>
#include <kestrum_ui_kit/colors/ui_kit_color.h>

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace annotation_editor {
namespace {

constexpr int kColorSheetCornerRadius = 16;
constexpr int kColorSheetPadding = 16;
constexpr int kColorSheetMaxWidth = 640;

} // namespace

ImageColorControlsSheet *ImageColorControlsSheet::showAsBottomSheet(QWidget &context)
{
    auto *colors =
        kestrum::common::findProvided<kestrum::common::ImageColorTransformationCubit>(&context);
    QWidget *window = context.window();
    if (!colors || !window)
        return nullptr;
    auto *sheet =
        new ImageColorControlsSheet(new ImageBrightnessAndContrastControls(*colors), *window);
    sheet->show();
    sheet->raise();
    return sheet;
}

ImageColorControlsSheet::ImageColorControlsSheet(ImageBrightnessAndContrastControls *controls,
                                                 QWidget &window)
    : QWidget(&window), m_card(new QWidget(this)), m_controls(controls)
{
    setObjectName(QStringLiteral("hv-image-color-controls-sheet"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_card->setObjectName(QStringLiteral("hv-image-color-controls-sheet-card"));
    auto *layout = new QVBoxLayout(m_card);
    layout->setContentsMargins(kColorSheetPadding, kColorSheetPadding, kColorSheetPadding,
                               kColorSheetPadding);
    layout->addWidget(m_controls);
    window.installEventFilter(this);
    layoutCard();
}

bool ImageColorControlsSheet::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        layoutCard();
    return QWidget::eventFilter(watched, event);
}

void ImageColorControlsSheet::layoutCard()
{
    const QWidget *window = parentWidget();
    if (!window)
        return;
    setGeometry(window->rect());
    const int width = std::min(window->width(), kColorSheetMaxWidth);
    const int height = std::min(m_card->sizeHint().height(), window->height());
    m_card->setGeometry((window->width() - width) / 2, window->height() - height, width, height);
}

void ImageColorControlsSheet::mousePressEvent(QMouseEvent *event)
{
    // The barrier: a press outside the card closes the sheet.
    if (!m_card->geometry().contains(event->position().toPoint()))
        close();
    event->accept();
}

void ImageColorControlsSheet::paintEvent(QPaintEvent *)
{
    //  +--- radius ---------------- radius ---+   rounded top corners only
    //  |  padding  controls          padding  |
    //  +--------------------------------------+   bottom edge of the window
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(m_card->geometry()).adjusted(0.5, 0.5, -0.5, 0);
    QPainterPath path;
    path.moveTo(card.bottomLeft());
    path.lineTo(card.left(), card.top() + kColorSheetCornerRadius);
    path.quadTo(card.topLeft(), QPointF(card.left() + kColorSheetCornerRadius, card.top()));
    path.lineTo(card.right() - kColorSheetCornerRadius, card.top());
    path.quadTo(card.topRight(), QPointF(card.right(), card.top() + kColorSheetCornerRadius));
    path.lineTo(card.bottomRight());
    painter.fillPath(path, kestrum::ui_kit::UIKitColor::getBackground1(this));
    painter.setPen(QPen(kestrum::ui_kit::UIKitColor::getBorder2(this), 1));
    painter.drawPath(path);
}

} // namespace annotation_editor
