#include "frame_test_support.h"

#include "halvane/common/widgets/page_content/page_content_view.h"
#include "halvane/frame/left_nav_menu_expanded.h"
#include "halvane/frame/page_header.h"
#include "halvane/frame/toolbar.h"
#include "halvane/routing/route_paths.h"
#include "halvane/routing/profile_path.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/theme/ui_kit_fonts.h"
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
        // The kit's faces, icon glyphs among them, loaded before the first widget is built.
        kestrum::ui_kit::UIKitFonts::ensureLoaded();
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
        // A page: its header with tabs, a body and an open right panel.
        std::vector<QWidget *> tabs;
        for (const char *tab : {"Overview", "Items", "Sequences", "Settings"})
            tabs.push_back(new QLabel(QString::fromLatin1(tab)));
        auto *body = new QLabel(QStringLiteral("Page content"));
        body->setAlignment(Qt::AlignCenter);
        body->setMinimumHeight(900);
        auto *panel = new QLabel(QStringLiteral("Right panel"));
        panel->setAlignment(Qt::AlignCenter);
        PageContentView::Parts parts;
        parts.header = Header::ignoresScroll(
            new PageHeader(new QLabel(QStringLiteral("Dataset")), std::move(tabs)), 110);
        parts.rightPanel = RightPanel{panel, 320, true, nullptr};
        row->addWidget(new PageContentView(Body::fromWidget(false, body), std::move(parts)), 1);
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
    const QImage light = render(false);
    const QImage dark = render(true);
    ASSERT_FALSE(light.isNull());
    // Beside the test binary, and with the kit's gallery pictures.
    const QString binary = QCoreApplication::applicationDirPath();
    for (const QString &folder :
         {binary + "/frame_screenshots", binary + "/../kestrum_ui_kit/kit_gallery_png/frame"}) {
        QDir().mkpath(folder);
        ASSERT_TRUE(light.save(folder + "/frame_light.png")) << folder.toStdString();
        ASSERT_TRUE(dark.save(folder + "/frame_dark.png")) << folder.toStdString();
    }
    // The toolbar's fill differs between the themes.
    EXPECT_NE(light.pixelColor(800, 10), dark.pixelColor(800, 10));
}
