#include "kestrum_ui_kit/icons/ui_kit_icon.h"

#include "kestrum_ui_kit/icons/font_awesome_catalog.h"
#include "kestrum_ui_kit/icons/ui_kit_free_glyph.h"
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
    // A code point that neither installed face has (the paid faces' own) becomes the free glyph
    // of the nearest meaning.
    const char32_t shown = nearestFreeCodePoint(codePoint);
    const bool regular = FontAwesomeCatalog::instance().hasGlyph(UIKitIconFace::regular, shown);
    return {regular ? UIKitIconFace::regular : UIKitIconFace::solid, shown};
}

void UIKitIcon::paint(QPainter &painter, const QRectF &rect, double pixelSize,
                      const QColor &color) const
{
    if (isNull())
        return;
    // A code point the installed faces lack would be drawn from whatever system font has one
    // there (the private use area holds unrelated pictures); the nearest free glyph is drawn.
    const UIKitIcon shown = withFreeGlyph(*this);
    painter.save();
    painter.setFont(shown.font(pixelSize));
    painter.setPen(color);
    painter.drawText(rect, Qt::AlignCenter, shown.text());
    painter.restore();
}

} // namespace kestrum::ui_kit
