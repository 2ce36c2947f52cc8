#include "halvane/services/theme/theme_applier.h"
#include "halvane/services/theme/theme_bloc.h"

#include "kestrum_core/preferences/preferences_store.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"
#include "testing/test_helpers.h"

#include <QApplication>
#include <QFile>
#include <QPalette>
#include <QWidget>

#include <gtest/gtest.h>

using halvane::services::ThemeBloc;
using halvane::services::ThemeChanged;
using halvane::services::ThemeInited;
using halvane::services::ThemeMode;

namespace {

ThemeMode initedMode(kestrum::core::PreferencesStore &preferences)
{
    ThemeBloc bloc(preferences);
    bloc.add(ThemeInited{});
    testing_support::processEvents();
    return bloc.state().mode;
}

TEST(ThemeBloc, ReadsOnlyTheExactStoredTexts)
{
    struct Case
    {
        const char *name;
        std::optional<QString> stored;
        ThemeMode mode;
    };
    const Case cases[] = {
        {"absent", std::nullopt, ThemeMode::system},
        {"dark", QStringLiteral("dark"), ThemeMode::dark},
        {"light", QStringLiteral("light"), ThemeMode::light},
        {"system", QStringLiteral("system"), ThemeMode::system},
        {"other case", QStringLiteral("Dark"), ThemeMode::system},
        {"garbage", QStringLiteral("sepia"), ThemeMode::system},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempTree temp;
        kestrum::core::PreferencesStore preferences(temp.filePath(QStringLiteral("prefs.ini")));
        if (c.stored)
            preferences.setString(ThemeBloc::kPreferenceKey, *c.stored);
        EXPECT_EQ(initedMode(preferences), c.mode);
        if (!c.stored) {
            EXPECT_TRUE(preferences.keys().isEmpty()) << "a first start writes nothing";
        }
    }
}

TEST(ThemeBloc, PublishesTheChoiceBeforeStoringItEvenWhenTheWriteFails)
{
    testing_support::TempTree temp;
    kestrum::core::PreferencesStore preferences(temp.filePath(QStringLiteral("prefs.ini")));
    ThemeBloc bloc(preferences);
    std::vector<ThemeMode> published;
    bloc.listen(&bloc, [&published](const halvane::services::ThemeState &state) {
        published.push_back(state.mode);
    });
    bloc.add(ThemeChanged{ThemeMode::dark});
    bloc.add(ThemeChanged{ThemeMode::light});
    testing_support::processEvents();
    EXPECT_EQ(published, (std::vector<ThemeMode>{ThemeMode::dark, ThemeMode::light}));
    EXPECT_EQ(preferences.getString(ThemeBloc::kPreferenceKey), QStringLiteral("light"));

    // A store under a path that cannot be a folder refuses every write.
    const QString blocked =
        temp.write(QStringLiteral("blocker"), "x") + QStringLiteral("/prefs.ini");
    kestrum::core::PreferencesStore unwritable(blocked);
    ThemeBloc failing(unwritable);
    failing.add(ThemeChanged{ThemeMode::dark});
    testing_support::processEvents();
    EXPECT_EQ(failing.state().mode, ThemeMode::dark);
    EXPECT_FALSE(QFile::exists(blocked)) << "nothing was stored for the next start";
}

TEST(ThemeApplier, InstallsTheKitThemeAfterTheModeAndTheSystemAppearance)
{
    testing_support::TempTree temp;
    kestrum::core::PreferencesStore preferences(temp.filePath(QStringLiteral("prefs.ini")));
    ThemeBloc bloc(preferences);
    QWidget region;
    const QPalette original = QApplication::palette();
    QPalette light = original;
    light.setColor(QPalette::Window, Qt::white);
    light.setColor(QPalette::WindowText, Qt::black);
    QApplication::setPalette(light);
    testing_support::processEvents();

    halvane::services::ThemeApplier applier(bloc, &region);
    EXPECT_FALSE(kestrum::ui_kit::UIKitTheme::isDarkMode(&region));

    bloc.add(ThemeChanged{ThemeMode::dark});
    testing_support::processEvents();
    EXPECT_TRUE(kestrum::ui_kit::UIKitTheme::isDarkMode(&region));

    bloc.add(ThemeChanged{ThemeMode::system});
    testing_support::processEvents();
    EXPECT_FALSE(kestrum::ui_kit::UIKitTheme::isDarkMode(&region));

    QPalette dark = light;
    dark.setColor(QPalette::Window, QColor(20, 20, 20));
    dark.setColor(QPalette::WindowText, Qt::white);
    QApplication::setPalette(dark);
    testing_support::processEvents();
    EXPECT_TRUE(kestrum::ui_kit::UIKitTheme::isDarkMode(&region));

    bloc.add(ThemeChanged{ThemeMode::light});
    testing_support::processEvents();
    EXPECT_FALSE(kestrum::ui_kit::UIKitTheme::isDarkMode(&region));
    QApplication::setPalette(original);
}

} // namespace
