#include "kestrum_ui_kit/cards/ui_kit_tool_card.h"

#include "kestrum_ui_kit/animation/ui_kit_zoom_animator.h"
#include "kestrum_ui_kit/cards/ui_kit_auto_size_text.h"
#include "kestrum_ui_kit/cards/ui_kit_paint_layer.h"
#include "kestrum_ui_kit/chips/ui_kit_chip.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/icons/ui_kit_shapes.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace kestrum::ui_kit {

QColor UIKitToolCard::squareColor(const QColor &accent, int index)
{
    switch (index % 4) {
    case 0:
        return UIKitColor::lighten(accent, 30);
    case 1:
        return accent;
    case 2:
        return UIKitColor::darken(accent, 30);
    default:
        return UIKitColor::darken(accent, 60);
    }
}

QColor UIKitToolCard::paleColor(const QColor &accent)
{
    return UIKitColor::lighten(accent, 70);
}

UIKitToolCard::UIKitToolCard(ToolCardOptions options, QWidget *parent)
    : QWidget(parent), m_options(std::move(options))
{
    setObjectName(QStringLiteral("toolCard"));
    auto *frame = new QWidget(this);
    auto *column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const ToolCardOptions o = m_options;
    m_upper = new UIKitPaintLayer([o](QPainter &painter, const QWidget *self) {
        painter.fillRect(self->rect(), paleColor(o.accentColor));
        QString asset = o.shapeAsset;
        asset.replace(QLatin1String("medium"), QLatin1String("small"));
        const QImage shape =
            UIKitShapes::getShape(asset, o.accentColor, std::nullopt, UIKitShapeFit::contain);
        if (!shape.isNull())
            painter.drawImage(QRectF(-20, -80, self->width() + 40,
                                     shape.height() * (self->width() + 40.0) / shape.width()),
                              shape);
        // The staircase: earlier squares lie over later ones.
        const double side = std::max(0, self->height() - 10);
        for (int i = o.iconCount - 1; i >= 0; --i) {
            const QRectF square(10 + 30.0 * i, 10, side, side);
            QPainterPath path;
            path.addRoundedRect(square.adjusted(0, 0, 0, 4), 4, 4);
            painter.save();
            painter.setClipRect(square);
            painter.fillPath(path, squareColor(o.accentColor, i));
            painter.restore();
            o.icon.paint(painter, QRectF(square.left(), square.top(), 30, 30), 18, Qt::white);
        }
    });
    m_upper->setObjectName(QStringLiteral("toolCardUpper"));
    column->addWidget(m_upper, 2);

    auto *lower = new UIKitPaintLayer([o](QPainter &painter, const QWidget *self) {
        painter.fillRect(self->rect(), UIKitColor::getAppCardColor(self));
        painter.setPen(QPen(UIKitColor::getWebBorderColor(self), 1));
        const QRectF r = QRectF(self->rect()).adjusted(0.5, -1, -0.5, -0.5);
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.drawLine(r.topRight(), r.bottomRight());
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        const double done = std::clamp(o.progress, 0.0, 1.0);
        painter.fillRect(QRectF(0, self->height() - 1, self->width() * done, 1), o.accentColor);
    });
    lower->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    auto *content = new QVBoxLayout(lower);
    content->setContentsMargins(10, 10, 10, 10);
    content->setSpacing(0);
    UIKitChipOptions chip;
    chip.text = m_options.tag;
    chip.color = m_options.accentColor;
    chip.outlined = true;
    chip.showBorder = true;
    chip.padding = QMargins();
    content->addWidget(new UIKitChip(chip, lower), 0, Qt::AlignLeft);
    content->addStretch(1);
    content->addWidget(new UIKitAutoSizeText(m_options.title, UIKitTheme::ksHeading4(),
                                             UIKitColor::getTextColor(parent), 2, 12, lower));
    content->addSpacing(8);
    if (m_options.footer)
        content->addWidget(m_options.footer);
    column->addWidget(lower, 4);
    auto *zoom = new UIKitZoomAnimator(frame, m_options.onTap, std::nullopt, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(zoom);
}

} // namespace kestrum::ui_kit
