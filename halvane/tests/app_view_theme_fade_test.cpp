#include "halvane/app/app_view.h"
#include "halvane/services/theme/theme_bloc.h"

#include "kestrum_core/preferences/preferences_store.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"
#include "testing/test_helpers.h"

#include <QElapsedTimer>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

using halvane::services::ThemeChanged;
using halvane::services::ThemeMode;
using testing_support::waitUntil;

// A change between light and dark lays the old look over the view and fades it out over
// 200 ms; the routed content stays the same widget.
TEST(AppViewThemeFade, LightDarkChangeFadesOverTheKeptContent)
{
    testing_support::TempTree temp;
    kestrum::core::PreferencesStore preferences(temp.filePath(QStringLiteral("prefs.ini")));
    halvane::services::ThemeBloc theme(preferences);
    theme.add(ThemeChanged{ThemeMode::light});
    ASSERT_TRUE(waitUntil([&] { return theme.state().mode == ThemeMode::light; }));

    halvane::AppView::Config config;
    auto *content = new QLabel(QStringLiteral("dataset page"));
    config.routedContent = content;
    config.theme = &theme;
    halvane::AppView view(config);
    view.resize(400, 300);
    view.show();
    testing_support::processEvents();
    ASSERT_FALSE(kestrum::ui_kit::UIKitTheme::isDarkMode(content));
    EXPECT_EQ(view.themeFade(), nullptr);

    QElapsedTimer elapsed;
    elapsed.start();
    theme.add(ThemeChanged{ThemeMode::dark});
    ASSERT_TRUE(waitUntil([&] { return view.themeFade() != nullptr; }));
    EXPECT_EQ(view.themeFade()->geometry(), view.rect());
    ASSERT_TRUE(waitUntil([&] { return kestrum::ui_kit::UIKitTheme::isDarkMode(content); }));
    ASSERT_TRUE(waitUntil([&] { return view.themeFade() == nullptr; }, 2000));
    EXPECT_GE(elapsed.elapsed(), halvane::AppView::kThemeFadeMs - 20);
    EXPECT_EQ(view.routedContent(), content);

    // Choosing the mode already shown changes nothing, so nothing fades.
    theme.add(ThemeChanged{ThemeMode::dark});
    theme.add(ThemeChanged{ThemeMode::dark});
    testing_support::processEvents();
    EXPECT_EQ(view.themeFade(), nullptr);
}

} // namespace
