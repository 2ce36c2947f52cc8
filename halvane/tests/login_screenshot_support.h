#pragma once

#include "halvane/i18n/s.h"

#include "kestrum_common/localizations/locale.h"
#include "kestrum_ui_kit/theme/ui_kit_fonts.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QString>
#include <QWidget>

#include <array>

namespace login_screenshots {

// Loads the kit's faces (icon glyphs among them) and the English texts, as the app has them
// before its first widget is built. Returns the folder beside the test binary the pictures go
// to, made if missing; empty when it cannot be made.
inline QString prepare()
{
    kestrum::ui_kit::UIKitFonts::ensureLoaded();
    halvane::S::load(kestrum::common::Locale{QStringLiteral("en"), std::nullopt, std::nullopt});
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/login_png");
    return QDir().mkpath(folder) ? folder : QString();
}

struct Mode
{
    QString name;
    kestrum::ui_kit::UIKitThemeData theme;
};

inline std::array<Mode, 2> modes()
{
    return {Mode{QStringLiteral("light"), kestrum::ui_kit::UIKitTheme::getLightTheme()},
            Mode{QStringLiteral("dark"), kestrum::ui_kit::UIKitTheme::getDarkTheme()}};
}

// Grabs widget into "<folder>/<shot>_<mode>.png"; false when the picture comes out empty or
// cannot be written.
inline bool saveShot(QWidget &widget, const QString &folder, const QString &shot, const Mode &mode)
{
    const QImage image = widget.grab().toImage();
    return !image.isNull() &&
           image.save(folder + u'/' + shot + u'_' + mode.name + QStringLiteral(".png"));
}

} // namespace login_screenshots
