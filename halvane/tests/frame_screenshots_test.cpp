#include "frame_test_support.h"

#include "halvane/frame/left_nav_menu_expanded.h"
#include "halvane/frame/toolbar.h"
#include "halvane/routing/dataset_paths.h"
#include "halvane/routing/profile_path.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace halvane;
using namespace halvane::frame;
using frame_test::Kind;
using testing_support::processEvents;
using testing_support::waitUntil;

// Pictures of the frame (toolbar, open left navigation, a page) in both themes, saved beside
// the test binary under frame_screenshots/ for review.
class FrameScreenshots : public frame_test::FrameFixture
{
protected:
    QImage render(bool dark)
    {
        QWidget window;
        kestrum::ui_kit::UIKitTheme::install(&window,
                                             dark ? kestrum::ui_kit::UIKitTheme::getDarkTheme()
                                                  : kestrum::ui_kit::UIKitTheme::getLightTheme());
        window.resize(1600, 700);
        auto *column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        ToolbarOptions options;
        options.showMenuButton = true;
        options.showHelpButtons = true;
        options.showAddNewButton = true;
        options.showCoworkerButtons = true;
        column->addWidget(new Toolbar(env, options, &window));
        auto *row = new QHBoxLayout;
        row->setSpacing(0);
        row->addWidget(new LeftNavMenuExpanded(env, &window));
        auto *page = new QLabel(QStringLiteral("Page content"), &window);
        page->setAlignment(Qt::AlignCenter);
        row->addWidget(page, 1);
        column->addLayout(row, 1);
        window.show();
        processEvents(10);
        return window.grab().toImage();
    }
};

TEST_F(FrameScreenshots, ToolbarAndLeftNavigationInLightAndDark)
{
    signIn(Kind::staffCustomer);
    leftNav.onRouteChanged(makeRoutePath<DatasetsPath>(ProfilePath(QStringLiteral("jane"))));
    leftNav.onUserChanged(frame_test::userOf(Kind::staffCustomer));
    env.appVersion = [] {
        return std::make_optional(std::make_pair(QString("2.3.1"), QString("45")));
    };
    ASSERT_TRUE(waitUntil(
        [&] { return leftNav.state().activeItemId() == LeftNavMenuId::datasetsYourDatasets; }));
    const QString folder = QCoreApplication::applicationDirPath() + "/frame_screenshots";
    QDir().mkpath(folder);
    const QImage light = render(false);
    const QImage dark = render(true);
    ASSERT_FALSE(light.isNull());
    ASSERT_TRUE(light.save(folder + "/frame_light.png"));
    ASSERT_TRUE(dark.save(folder + "/frame_dark.png"));
    // The toolbar's fill differs between the themes.
    EXPECT_NE(light.pixelColor(800, 10), dark.pixelColor(800, 10));
}
