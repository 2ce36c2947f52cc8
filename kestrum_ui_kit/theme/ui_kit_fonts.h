#pragma once

#include <QString>
#include <QStringList>

namespace kestrum::ui_kit {

// Loads the kit's font files (Lexend Deca, Roboto Mono, Font Awesome 6 Free) into the
// application font database once per run. The folder is $HALVANE_FONT_DIR, else the fonts
// compiled into the program (":/kestrum_ui_kit/fonts"; the source tree's .fonts folder when
// the build had none to compile in).
class UIKitFonts final
{
public:
    struct LoadResult
    {
        QString directory;
        QStringList loadedFiles;
        QStringList failedFiles;
    };

    // Safe to call repeatedly; only the first call reads the folder. Requires a QGuiApplication.
    static const LoadResult &ensureLoaded();
    [[nodiscard]] static QString fontDirectory();

    // Family names as the font database knows them after loading (a generic fallback family
    // when the files are missing, so that text still renders).
    [[nodiscard]] static QString primaryFamily();
    [[nodiscard]] static QString monospaceFamily();
    [[nodiscard]] static QString iconFamily();
};

} // namespace kestrum::ui_kit
