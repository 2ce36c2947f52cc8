#include "kestrum_ui_kit/icons/font_awesome_catalog.h"
#include "kestrum_ui_kit/icons/ui_kit_free_glyph.h"
#include "kestrum_ui_kit/icons/ui_kit_icon_from_string.h"
#include "kestrum_ui_kit/icons/ui_kit_kit_icons.h"
#include "kestrum_ui_kit/theme/ui_kit_fonts.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QRawFont>

#include <gtest/gtest.h>

using namespace kestrum::ui_kit;

namespace {

bool glyphExists(const QFont &font, char32_t codePoint)
{
    const QRawFont raw = QRawFont::fromFont(font);
    return raw.isValid() && raw.supportsCharacter(codePoint);
}

TEST(KitFonts, LoadFromTheFontFolder)
{
    const auto &result = UIKitFonts::ensureLoaded();
    EXPECT_TRUE(result.failedFiles.isEmpty()) << result.failedFiles.join(',').toStdString();
    ASSERT_FALSE(result.loadedFiles.isEmpty())
        << "no fonts in " << result.directory.toStdString() << "; run scripts/setup";
    EXPECT_EQ(UIKitTheme::ksPrimaryFont(), QStringLiteral("Lexend Deca"));
    EXPECT_EQ(UIKitTheme::ksTertiaryFont(), QStringLiteral("Roboto Mono"));
    // The resolved face may carry its weight or foundry in the name ("Roboto Mono Light").
    EXPECT_TRUE(QFontInfo(UIKitTheme::ksBodySmall().font)
                    .family()
                    .startsWith(QStringLiteral("Lexend Deca")));
    EXPECT_TRUE(
        QFontInfo(UIKitTheme::ksCode().font).family().startsWith(QStringLiteral("Roboto Mono")))
        << QFontInfo(UIKitTheme::ksCode().font).family().toStdString();
    EXPECT_TRUE(glyphExists(UIKitTheme::ksBodySmall().font, U'A'));
}

// Qt draws an empty box, silently, for a code point the face lacks: every glyph the kit draws
// must be in the face it is drawn from.
TEST(KitFonts, EveryGlyphTheKitDrawsExistsInItsFace)
{
    for (const UIKitIcon &icon : kitIcons()) {
        SCOPED_TRACE(QString::number(icon.codePoint, 16).toStdString());
        EXPECT_TRUE(glyphExists(icon.font(16), icon.codePoint));
    }
}

TEST(IconFromString, NamesAreCaseSensitiveWithTheLightFallback)
{
    const UIKitIcon lightTag = UIKitIconFromString::get(QStringLiteral("lightTag"));
    const UIKitIcon solidTag = UIKitIconFromString::get(QStringLiteral("solidTag"));
    EXPECT_EQ(lightTag.codePoint, 0xF02Bu);
    EXPECT_EQ(solidTag.codePoint, 0xF02Bu);
    EXPECT_EQ(solidTag.face, UIKitIconFace::solid);
    EXPECT_EQ(UIKitIconFromString::get(QStringLiteral("LightTag")),
              UIKitIconFromString::lightFallback());
    EXPECT_EQ(UIKitIconFromString::get(QStringLiteral("lighttag")),
              UIKitIconFromString::lightFallback());
    EXPECT_EQ(UIKitIconFromString::get(QStringLiteral("lightNoSuchIcon")),
              UIKitIconFromString::lightFallback());
    EXPECT_EQ(UIKitIconFromString::get(std::nullopt), UIKitIconFromString::lightFallback());
    EXPECT_EQ(UIKitIconFromString::getSolid(std::nullopt), UIKitIconFromString::solidFallback());
    EXPECT_EQ(UIKitIconFromString::getSolid(QStringLiteral("lightHighlighter")),
              UIKitIconFromString::get(QStringLiteral("solidHighlighter")));
    EXPECT_EQ(UIKitIconFromString::getLight(QStringLiteral("solidEye")),
              UIKitIconFromString::get(QStringLiteral("lightEye")));
    EXPECT_EQ(UIKitIconFromString::get(QStringLiteral("lightEye")).face, UIKitIconFace::regular);
    // Icons missing from the free regular face draw their solid glyph in the light style.
    EXPECT_EQ(UIKitIconFromString::get(QStringLiteral("lightMagnifyingGlassArrowRight")).face,
              UIKitIconFace::solid);
    EXPECT_NE(UIKitIconFromString::get(QStringLiteral("solidMagnifyingGlassArrowRight")),
              UIKitIconFromString::lightFallback());
    EXPECT_EQ(UIKitIconFromString::get(QStringLiteral("solidZero")).codePoint, char32_t(U'0'));
    EXPECT_GT(UIKitIconFromString::table().size(), 2000);
}

TEST(IconFromString, CamelNamesSpellDigits)
{
    EXPECT_EQ(UIKitIconFromString::camelName(QStringLiteral("magnifying-glass-arrow-right")),
              QStringLiteral("MagnifyingGlassArrowRight"));
    EXPECT_EQ(UIKitIconFromString::camelName(QStringLiteral("00")), QStringLiteral("ZeroZero"));
    EXPECT_EQ(UIKitIconFromString::camelName(QStringLiteral("360-degrees")),
              QStringLiteral("ThreeHundredSixtyDegrees"));
    EXPECT_EQ(UIKitIconFromString::camelName(QStringLiteral("9")), QStringLiteral("Nine"));
}

QImage paintedIcon(const UIKitIcon &icon)
{
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.paint(painter, QRectF(image.rect()), 24, Qt::black);
    return image;
}

// A code point of the paid faces has no glyph in the installed ones; drawn as it is, the text
// engine would take a picture from another font at that private-use position (an hourglass
// stood in for the light theme's sun). The kit draws the free glyph of the same meaning.
TEST(KitIcons, CodePointsTheFreeFacesLackAreDrawnAsTheirFreeGlyph)
{
    const FontAwesomeCatalog &catalog = FontAwesomeCatalog::instance();
    ASSERT_FALSE(catalog.names(UIKitIconFace::solid).isEmpty()) << "run scripts/setup";
    const char32_t sun = catalog.codePoint(UIKitIconFace::regular, QStringLiteral("sun"));
    ASSERT_NE(sun, 0u);
    const char32_t sunBright = 0xE28F;
    ASSERT_FALSE(catalog.hasGlyph(UIKitIconFace::regular, sunBright));
    ASSERT_FALSE(catalog.hasGlyph(UIKitIconFace::solid, sunBright));
    EXPECT_EQ(withFreeGlyph(UIKitIcon::light(sunBright)), UIKitIcon::light(sun));
    const QImage drawn = paintedIcon(UIKitIcon::light(sunBright));
    EXPECT_EQ(drawn, paintedIcon(UIKitIcon::light(sun)));
    EXPECT_NE(drawn, paintedIcon(UIKitIcon::light(
                         catalog.codePoint(UIKitIconFace::regular, QStringLiteral("hourglass")))));
    // A glyph the faces have is drawn as it is.
    EXPECT_EQ(withFreeGlyph(UIKitIcon::light(sun)), UIKitIcon::light(sun));
}

TEST(FontAwesomeCatalogReader, DamagedFilesGiveNoNamesAndNoCrash)
{
    const QByteArray cases[] = {QByteArray(), QByteArray(11, '\0'),
                                QByteArray("\0\1\0\0\xff\xff", 6), QByteArray(4096, '\xff')};
    for (const QByteArray &bytes : cases)
        EXPECT_TRUE(FontAwesomeCatalog::readNames(bytes).isEmpty());
}

} // namespace
