#include "kestrum_ui_kit/theme/ui_kit_fonts.h"

#include <QDir>
#include <QFontDatabase>
#include <QtGlobal>

#include <algorithm>

namespace kestrum::ui_kit {

namespace {
const QString kPrimaryFamily = QStringLiteral("Lexend Deca");
const QString kMonospaceFamily = QStringLiteral("Roboto Mono");
const QString kIconFamily = QStringLiteral("Font Awesome 6 Free");

bool familyKnown(const QString &family)
{
    // Faces from several foundries are listed as "Family [Foundry]".
    const QString withFoundry = family + QStringLiteral(" [");
    const QStringList families = QFontDatabase::families();
    return std::any_of(families.begin(), families.end(), [&](const QString &known) {
        return known == family || known.startsWith(withFoundry);
    });
}
} // namespace

QString UIKitFonts::fontDirectory()
{
    const QString fromEnvironment = qEnvironmentVariable("HALVANE_FONT_DIR");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
#ifdef KESTRUM_UI_KIT_SOURCE_FONT_DIR
    // The build found no fonts to compile in.
    return QStringLiteral(KESTRUM_UI_KIT_SOURCE_FONT_DIR);
#else
    return QStringLiteral(":/kestrum_ui_kit/fonts");
#endif
}

const UIKitFonts::LoadResult &UIKitFonts::ensureLoaded()
{
    static const LoadResult result = [] {
        LoadResult loaded;
        loaded.directory = fontDirectory();
        const QDir directory(loaded.directory);
        const QStringList files =
            directory.entryList({QStringLiteral("*.ttf")}, QDir::Files, QDir::Name);
        for (const QString &file : files) {
            // The brands and v4 compatibility faces are not used by the kit.
            if (file.startsWith(QLatin1String("fa-brands")) ||
                file.startsWith(QLatin1String("fa-v4")))
                continue;
            const int id = QFontDatabase::addApplicationFont(directory.filePath(file));
            (id < 0 ? loaded.failedFiles : loaded.loadedFiles).append(file);
        }
        return loaded;
    }();
    return result;
}

QString UIKitFonts::primaryFamily()
{
    ensureLoaded();
    return familyKnown(kPrimaryFamily) ? kPrimaryFamily : QStringLiteral("DejaVu Sans");
}

QString UIKitFonts::monospaceFamily()
{
    ensureLoaded();
    return familyKnown(kMonospaceFamily) ? kMonospaceFamily : QStringLiteral("DejaVu Sans Mono");
}

QString UIKitFonts::iconFamily()
{
    ensureLoaded();
    return kIconFamily;
}

} // namespace kestrum::ui_kit
