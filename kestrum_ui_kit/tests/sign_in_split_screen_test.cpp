// The sign-in split screen.
#include "kit_test_support.h"

#include "kestrum_ui_kit/sign_in/login_split_screen.h"

#include <QLabel>

using namespace kestrum::ui_kit;
using namespace kit_test;

namespace {
LoginSplitScreenOptions options(LoginType type, int *switches = nullptr)
{
    LoginSplitScreenOptions o;
    o.loginType = type;
    auto *form = new QWidget;
    form->setObjectName(QStringLiteral("form"));
    form->setMinimumSize(300, 200);
    form->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    o.content = form;
    o.switchCaption = QStringLiteral("Are you a labeling coworker?");
    o.switchLabel = QStringLiteral("Coworker Portal");
    o.heroTitle = QStringLiteral("Halvane\nfor AI Alignment");
    o.heroTitleHighlight = QStringLiteral("for AI Alignment");
    o.heroSubtitle = QStringLiteral("Your command center.");
    o.footerText = QStringLiteral("Responsible AI since 2020");
    if (switches)
        o.onSwitchLoginType = [switches] { ++*switches; };
    return o;
}
} // namespace

TEST(LoginSplitScreen, BreakpointsAndSplits)
{
    struct Case
    {
        int width;
        bool hero;
        int heroWidth;
    };
    const Case cases[] = {{1023, false, 0},
                          {1024, true, 512},
                          {1279, true, 639},
                          {1280, true, 768},
                          {1600, true, 960}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        KitWindow host(false, QSize(c.width, 800));
        auto *screen = new LoginSplitScreen(options(LoginType::customer), host.window.get());
        screen->setGeometry(host.window->rect());
        screen->show();
        EXPECT_EQ(screen->heroPanel()->isVisible(), c.hero);
        if (c.hero) {
            EXPECT_EQ(screen->heroPanel()->width(), c.heroWidth);
        }
        EXPECT_EQ(screen->formPanel()->geometry().right(), c.width - 1);
        auto *form = screen->findChild<QWidget *>(QStringLiteral("form"));
        ASSERT_NE(form, nullptr);
        if (c.hero)
            EXPECT_LE(form->width(), 448);
        else
            EXPECT_GT(form->width(), 448);
    }
}

TEST(LoginSplitScreen, HeadlineSpans)
{
    using Spans = std::vector<LoginHeadlineSpan>;
    EXPECT_EQ(LoginSplitScreen::headlineSpans("Halvane\nfor AI", "for AI"),
              (Spans{{"Halvane\n", false}, {"for AI", true}}));
    EXPECT_EQ(LoginSplitScreen::headlineSpans("Bright start here", "Bright"),
              (Spans{{"Bright", true}, {" start here", false}}));
    EXPECT_EQ(LoginSplitScreen::headlineSpans("No match", "other"), (Spans{{"No match", false}}));
    EXPECT_EQ(LoginSplitScreen::headlineSpans("a X b", "X"),
              (Spans{{"a ", false}, {"X", true}, {" b", false}}));
    EXPECT_EQ(LoginSplitScreen::headlineSpans("Plain", ""), (Spans{{"Plain", false}}));
}

TEST(LoginSplitScreen, ColoursByTypeAndTheSwitchLink)
{
    for (LoginType type : {LoginType::customer, LoginType::coworker}) {
        const bool coworker = type == LoginType::coworker;
        SCOPED_TRACE(coworker ? "coworker" : "customer");
        KitWindow host(true, QSize(1280, 800));
        int switches = 0;
        auto *screen = new LoginSplitScreen(options(type, &switches), host.window.get());
        screen->setGeometry(host.window->rect());
        screen->show();
        const LoginSplitScreenColors colors = LoginSplitScreenColors::forType(type);
        EXPECT_EQ(colors.accent.rgba(), coworker ? 0xFF6FC1E0u : 0xFFA422E1u);
        EXPECT_TRUE(screen->headlineView()->text().contains(colors.accent.name()));
        const QImage image = host.grab();
        // The hero's top-left corner is the gradient start (under a 15 % black shade).
        const QRgb corner = image.pixel(0, 0);
        const QColor start = colors.gradientStart;
        EXPECT_TRUE(
            near(corner, qRgb(start.red() * 0.85, start.green() * 0.85, start.blue() * 0.85), 6))
            << std::hex << corner;
        // Dark form panel.
        EXPECT_TRUE(near(pixelOf(image, screen->formPanel(), {5, 5}), 0xFF121212, 2));
        press(screen->switchLink());
        release(screen->switchLink());
        EXPECT_EQ(switches, 1);
    }
}

TEST(LoginSplitScreen, HeadlineTextIsEscaped)
{
    KitWindow host(false, QSize(1280, 800));
    LoginSplitScreenOptions o = options(LoginType::customer);
    o.heroTitle = QStringLiteral("<b>bold</b> & more");
    o.heroTitleHighlight = QStringLiteral("more");
    auto *screen = new LoginSplitScreen(o, host.window.get());
    EXPECT_TRUE(screen->headlineView()->text().contains(QStringLiteral("&lt;b&gt;bold")));
}
