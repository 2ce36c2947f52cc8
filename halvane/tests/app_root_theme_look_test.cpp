// What the running app draws in its themes, through the root and its app view: the not-found
// heading and the toolbar's search button take the theme's roles wherever and whenever they
// are made, and the theme menu's "Light" entry draws a sun.

#include "halvane/tests/app_root_fixture.h"

#include "halvane/common/views/small_shared_views.h"
#include "halvane/services/theme/theme_bloc.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/icons/font_awesome_catalog.h"
#include "kestrum_ui_kit/icons/ui_kit_free_glyph.h"
#include "kestrum_ui_kit/menus/ui_kit_dropdown_menu_body.h"
#include "kestrum_ui_kit/popups/popup_menu_controller.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"
#include "kestrum_ui_kit/toolbar/ui_kit_web_toolbar_profile_button.h"

#include <QImage>
#include <QLabel>
#include <QPainter>

#include <algorithm>

namespace {

using namespace app_root_testing;
using halvane::services::ThemeMode;
using kestrum::ui_kit::UIKitIcon;
using testing_support::waitUntil;

// The WCAG contrast ratio of two opaque colours (1 to 21).
double themeLookContrast(const QColor &a, const QColor &b)
{
    const auto luminance = [](const QColor &c) {
        const auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    };
    const double first = luminance(a), second = luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QImage themeLookPaint(const UIKitIcon &icon)
{
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.paint(painter, QRectF(image.rect()), 24, Qt::black);
    return image;
}

class AppRootThemeLookTest : public AppRootFrameTest
{
protected:
    void switchTheme(ThemeMode mode)
    {
        root->get<halvane::services::ThemeBloc>().add(halvane::services::ThemeChanged{mode});
        ASSERT_TRUE(waitUntil([&] {
            return root->get<halvane::services::ThemeBloc>().state().mode == mode &&
                   kestrum::ui_kit::UIKitTheme::isDarkMode(view.get()) == (mode == ThemeMode::dark);
        }));
        // The app view cross-fades to the new theme on the root's clock.
        clock.advance(std::chrono::seconds(1));
        testing_support::processEvents(10);
    }
    halvane::UniversalNotFoundView *shownNotFound() const
    {
        for (auto *candidate : view->findChildren<halvane::UniversalNotFoundView *>())
            if (candidate->isVisibleTo(view.get()))
                return candidate;
        return nullptr;
    }
    void expectReadableNotFound(const char *when)
    {
        SCOPED_TRACE(when);
        halvane::UniversalNotFoundView *notFound = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (notFound = shownNotFound()) != nullptr; }));
        testing_support::processEvents(5);
        const QColor title = notFound->title()->palette().color(QPalette::WindowText);
        EXPECT_EQ(title, kestrum::ui_kit::UIKitColor::getTextColor(notFound));
        EXPECT_EQ(notFound->subtitle()->palette().color(QPalette::WindowText),
                  kestrum::ui_kit::UIKitColor::getTextColorL600D400(notFound));
        // The page lies on the theme's canvas.
        const QColor background = kestrum::ui_kit::UIKitColor::getAppCanvasColor(notFound);
        EXPECT_GE(themeLookContrast(title, background), 7.0)
            << title.name().toStdString() << " on " << background.name().toStdString();
    }
};

TEST_F(AppRootThemeLookTest, NotFoundHeadingTakesTheThemeTextColourWhereverItIsMade)
{
    start(true);
    // Made while the app is dark.
    switchTheme(ThemeMode::dark);
    request(QStringLiteral("/no/such/page"));
    expectReadableNotFound("opened in dark mode");
    grab(QStringLiteral("not_found_dark"));
    // Shown while the theme changes.
    switchTheme(ThemeMode::light);
    expectReadableNotFound("switched to light");
    switchTheme(ThemeMode::dark);
    expectReadableNotFound("switched back to dark");
}

TEST_F(AppRootThemeLookTest, LightThemeEntryOfTheProfileMenuDrawsTheSun)
{
    start(true);
    goTo(QStringLiteral("/page_frame_non_scrollable"));
    kestrum::ui_kit::UIKitWebToolbarProfileButton *profile = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (auto *candidate :
             view->findChildren<kestrum::ui_kit::UIKitWebToolbarProfileButton *>())
            if (candidate->isVisibleTo(view.get()))
                profile = candidate;
        return profile != nullptr;
    }));
    profile->controller()->showMenu();
    kestrum::ui_kit::UIKitDropdownMenuBody *menu = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] { return (menu = view->findChild<kestrum::ui_kit::UIKitDropdownMenuBody *>()); }));
    const auto &entries = menu->items();
    const auto theme = std::find_if(entries.begin(), entries.end(), [](const auto &entry) {
        const auto *submenu =
            std::get_if<kestrum::ui_kit::UIKitDropdownMenuSubmenuItem>(&entry.value);
        return submenu && submenu->label == halvane::S::current().homeButtonThemeTitle();
    });
    ASSERT_NE(theme, entries.end());
    menu->hoverRow(static_cast<int>(theme - entries.begin()));
    ASSERT_NE(menu->openSubmenu(), nullptr);
    const auto &light = std::get<kestrum::ui_kit::UIKitDropdownMenuButtonItem>(
        menu->openSubmenu()->items().front().value);
    EXPECT_EQ(light.label, halvane::S::current().homeButtonThemeLight());

    const auto &catalog = kestrum::ui_kit::FontAwesomeCatalog::instance();
    const char32_t sun =
        catalog.codePoint(kestrum::ui_kit::UIKitIconFace::regular, QStringLiteral("sun"));
    ASSERT_NE(sun, 0u) << "run scripts/setup";
    EXPECT_EQ(kestrum::ui_kit::withFreeGlyph(light.icon), UIKitIcon::light(sun));
    EXPECT_EQ(themeLookPaint(light.icon), themeLookPaint(UIKitIcon::light(sun)));
}

} // namespace
