#pragma once

#include "kestrum_ui_kit/icons/ui_kit_icon.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>

namespace kestrum::ui_kit {

// The icons of the installed Font Awesome faces, read once from the font files themselves:
// glyph names from the 'post' table and code points from the 'cmap' table. Damaged or missing
// files give an empty catalogue (every lookup then falls back), never a crash.
class FontAwesomeCatalog final
{
public:
    static const FontAwesomeCatalog &instance();

    // Icon name (Font Awesome's kebab-case name, e.g. "magnifying-glass") to code point.
    [[nodiscard]] char32_t codePoint(UIKitIconFace face, const QString &iconName) const;
    [[nodiscard]] bool hasGlyph(UIKitIconFace face, char32_t codePoint) const;
    [[nodiscard]] const QHash<QString, char32_t> &names(UIKitIconFace face) const;

    // Parses one font file's tables into name -> code point (exposed for tests).
    [[nodiscard]] static QHash<QString, char32_t> readNames(const QByteArray &fontFile);

private:
    FontAwesomeCatalog();

    struct Face
    {
        QHash<QString, char32_t> names;
        QSet<char32_t> codePoints;
    };
    Face m_regular;
    Face m_solid;
};

} // namespace kestrum::ui_kit
