#include "kestrum_ui_kit/theme/ui_kit_text_style.h"

#include <QFontMetricsF>

namespace kestrum::ui_kit {

namespace {
const QColor kTextStyleErrorRed = QColor::fromRgba(0xFFD93636);
}

TextStyle TextStyle::make(const QString &family, int pixelSize, int weight,
                          std::optional<double> height)
{
    TextStyle style;
    style.font = QFont(family);
    style.font.setPixelSize(pixelSize);
    style.font.setWeight(static_cast<QFont::Weight>(weight));
    style.font.setHintingPreference(QFont::PreferNoHinting);
    style.height = height;
    return style;
}

TextStyle TextStyle::withColor(const QColor &value) const
{
    TextStyle copy = *this;
    copy.color = value;
    return copy;
}

TextStyle TextStyle::withWeight(int value) const
{
    TextStyle copy = *this;
    copy.font.setWeight(static_cast<QFont::Weight>(value));
    return copy;
}

TextStyle TextStyle::withPixelSize(int value) const
{
    TextStyle copy = *this;
    copy.font.setPixelSize(value);
    return copy;
}

TextStyle TextStyle::withErrorColor() const
{
    return withColor(kTextStyleErrorRed);
}

double TextStyle::lineSpacing() const
{
    if (height)
        return *height * font.pixelSize();
    return QFontMetricsF(font).lineSpacing();
}

} // namespace kestrum::ui_kit
