#include "kestrum_ui_kit/icons/ui_kit_icon.h"

#include "kestrum_ui_kit/icons/font_awesome_catalog.h"
#include "kestrum_ui_kit/theme/ui_kit_fonts.h"

#include <QPainter>
#include <QRectF>

namespace kestrum::ui_kit {

QString UIKitIcon::text() const
{
    if (isNull())
        return {};
    return QString::fromUcs4(&codePoint, 1);
}

QFont UIKitIcon::font(double pixelSize) const
{
    QFont font(UIKitFonts::iconFamily());
    font.setStyleName(face == UIKitIconFace::solid ? QStringLiteral("Solid")
                                                   : QStringLiteral("Regular"));
    font.setWeight(face == UIKitIconFace::solid ? QFont::Black : QFont::Normal);
    font.setPixelSize(std::max(1, qRound(pixelSize)));
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

UIKitIcon UIKitIcon::solid(char32_t codePoint)
{
    return {UIKitIconFace::solid, codePoint};
}

UIKitIcon UIKitIcon::light(char32_t codePoint)
{
    const bool regular = FontAwesomeCatalog::instance().hasGlyph(UIKitIconFace::regular, codePoint);
    return {regular ? UIKitIconFace::regular : UIKitIconFace::solid, codePoint};
}

void UIKitIcon::paint(QPainter &painter, const QRectF &rect, double pixelSize,
                      const QColor &color) const
{
    if (isNull())
        return;
    painter.save();
    painter.setFont(font(pixelSize));
    painter.setPen(color);
    painter.drawText(rect, Qt::AlignCenter, text());
    painter.restore();
}

} // namespace kestrum::ui_kit
