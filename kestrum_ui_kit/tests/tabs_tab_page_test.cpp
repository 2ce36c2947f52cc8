#include "kestrum_ui_kit/headers/ui_kit_mobile_header.h"
#include "kestrum_ui_kit/tabs/ui_kit_tab_bar.h"
#include "kestrum_ui_kit/tabs/ui_kit_tab_page.h"

#include "kit_test_support.h"

#include <QLabel>
#include <QPointer>

#include <stdexcept>

using namespace kestrum::ui_kit;
using namespace kit_test;

namespace {
const QColor kHeaderColor = QColor::fromRgba(0xFF6FC1E0);

UIKitTabPageOptions threeTabPages()
{
    UIKitTabPageOptions options;
    options.headerColor = kHeaderColor;
    options.tabs = {QStringLiteral("Earnings"), QStringLiteral("Payouts"),
                    QStringLiteral("History")};
    for (const QString &name : options.tabs)
        options.children.push_back(new QLabel(name));
    return options;
}

struct TabPageFixture
{
    KitWindow host{false, QSize(400, 700)};
    UIKitTabPage *page = nullptr;
    std::vector<int> changes;
    int backs = 0;

    explicit TabPageFixture(UIKitTabPageOptions options)
    {
        page = new UIKitTabPage(std::move(options), host.window.get());
        page->setGeometry(host.window->rect());
        page->show();
        QObject::connect(page, &UIKitTabPage::currentIndexChanged, page,
                         [this](int index) { changes.push_back(index); });
        QObject::connect(page, &UIKitTabPage::backRequested, page, [this] { ++backs; });
        QApplication::processEvents();
    }

    void drag(int fromX, int toX)
    {
        QWidget *view = page->currentView();
        press(view, QPoint(fromX, 100));
        moveTo(view, QPoint(toX, 100), true);
        release(view, QPoint(toX, 100));
    }
};
} // namespace

TEST(UIKitTabPage, NeedsOneViewPerTab)
{
    UIKitTabPageOptions options = threeTabPages();
    QPointer<QWidget> extra = new QLabel(QStringLiteral("extra"));
    options.children.push_back(extra);
    EXPECT_THROW(UIKitTabPage page(options), std::invalid_argument);
    // The views stay the caller's.
    for (QWidget *child : options.children) {
        EXPECT_EQ(child->parentWidget(), nullptr);
        delete child;
    }
    // No tabs and no views is a valid, empty page.
    UIKitTabPageOptions none;
    none.headerColor = kHeaderColor;
    TabPageFixture f(std::move(none));
    EXPECT_EQ(f.page->count(), 0);
    EXPECT_EQ(f.page->currentView(), nullptr);
    f.page->setCurrentIndex(0);
    press(f.page, QPoint(200, 400));
    release(f.page, QPoint(200, 400));
    f.page->grab();
    EXPECT_TRUE(f.changes.empty());
}

TEST(UIKitTabPage, HeaderAreaStacksToolbarHeaderBlockAndTabBar)
{
    struct Case
    {
        const char *name;
        bool hideToolbar;
        bool withHeader;
        int toolbar;
        int area;
    };
    const Case cases[] = {
        {"toolbar only", false, false, 56, 56 + 71},
        {"toolbar and header block", false, true, 56, 56 + 71 + 80},
        {"hidden toolbar", true, true, 5, 5 + 71 + 80},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        UIKitTabPageOptions options = threeTabPages();
        options.hideToolbar = c.hideToolbar;
        QWidget *block = nullptr;
        if (c.withHeader) {
            block = new QLabel(QStringLiteral("Balance"));
            options.header = block;
            options.headerHeight = 80;
        }
        TabPageFixture f(std::move(options));
        EXPECT_EQ(f.page->toolbarHeight(), c.toolbar);
        EXPECT_EQ(f.page->headerAreaHeight(), c.area);
        EXPECT_EQ(f.page->mobileHeader()->geometry(), QRect(0, 0, 400, c.area));
        EXPECT_EQ(f.page->mobileHeader()->backgroundColor(), kHeaderColor);
        const QRect bar(f.page->tabBar()->mapTo(f.page, QPoint(0, 0)), f.page->tabBar()->size());
        EXPECT_EQ(bar, QRect(0, c.area - 71, 400, 71));
        if (block) {
            const QRect placed(block->mapTo(f.page, QPoint(0, 0)), block->size());
            EXPECT_EQ(placed, QRect(0, c.toolbar, 400, 80));
        }
        EXPECT_EQ(f.page->currentView()->mapTo(f.page, QPoint(0, 0)).y(), c.area);
        // The header area is the header colour down to the tab bar's track.
        const QImage image = f.host.grab();
        EXPECT_TRUE(near(image.pixel(200, 2), kHeaderColor.rgb(), 1));
        EXPECT_TRUE(near(image.pixel(200, c.area - 71 + 4), kHeaderColor.rgb(), 1));
    }
}

TEST(UIKitTabPage, DefaultBackButtonOnlyWithAToolbar)
{
    {
        TabPageFixture f(threeTabPages());
        QWidget *back = f.page->mobileHeader()->leading();
        ASSERT_NE(back, nullptr);
        press(back);
        release(back);
        EXPECT_EQ(f.backs, 1);
    }
    {
        UIKitTabPageOptions options = threeTabPages();
        options.hideToolbar = true;
        TabPageFixture f(std::move(options));
        EXPECT_EQ(f.page->mobileHeader()->leading(), nullptr);
    }
    {
        UIKitTabPageOptions options = threeTabPages();
        options.hideToolbar = true;
        auto *own = new QLabel(QStringLiteral("<"));
        options.backButton = own;
        TabPageFixture f(std::move(options));
        EXPECT_EQ(f.page->mobileHeader()->leading(), own);
    }
}

TEST(UIKitTabPage, TabsAndSwipesChangeTheView)
{
    UIKitTabPageOptions options = threeTabPages();
    options.labelColor = QColor(Qt::red);
    TabPageFixture f(std::move(options));
    EXPECT_EQ(f.page->count(), 3);
    EXPECT_EQ(f.page->currentIndex(), 0);
    EXPECT_EQ(f.page->tabBar()->labelColorAt(0), QColor(Qt::red));

    press(f.page->tabBar(), f.page->tabBar()->tabRect(2).center().toPoint());
    EXPECT_EQ(f.page->currentIndex(), 2);
    EXPECT_EQ(qobject_cast<QLabel *>(f.page->currentView())->text(), QStringLiteral("History"));
    EXPECT_EQ(f.page->tabBar()->labelColorAt(2), QColor(Qt::red));

    struct Step
    {
        const char *name;
        int fromX, toX;
        int expected;
    };
    const Step steps[] = {
        {"short drag does nothing", 300, 250, 2},
        {"drag right: previous tab", 50, 250, 1},
        {"drag left: next tab", 300, 100, 2},
        {"past the last tab: stays", 300, 100, 2},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.name);
        f.drag(s.fromX, s.toX);
        EXPECT_EQ(f.page->currentIndex(), s.expected);
    }
    f.page->setCurrentIndex(-1);
    f.page->setCurrentIndex(3);
    EXPECT_EQ(f.page->currentIndex(), 2);
    EXPECT_EQ(f.changes, (std::vector<int>{2, 1, 2}));
}

TEST(UIKitTabPage, StatusBarStyleFollowsTheModeUnlessGiven)
{
    {
        TabPageFixture f(threeTabPages());
        EXPECT_EQ(f.page->statusBarStyle(), UIKitStatusBarStyle::dark);
    }
    UIKitTabPageOptions options = threeTabPages();
    options.systemOverlayStyle = UIKitStatusBarStyle::light;
    TabPageFixture f(std::move(options));
    EXPECT_EQ(f.page->statusBarStyle(), UIKitStatusBarStyle::light);
    EXPECT_EQ(f.page->mobileHeader()->statusBarStyle(), UIKitStatusBarStyle::light);
}

TEST(UIKitTabPage, NewViewSlidesInFromTheSideOfItsTab)
{
    TabPageFixture f(threeTabPages());
    EXPECT_FALSE(f.page->isSliding());
    press(f.page->tabBar(), f.page->tabBar()->tabRect(1).center().toPoint());
    // The new view is current at once; its picture slides in from the right.
    EXPECT_EQ(f.page->currentIndex(), 1);
    EXPECT_TRUE(f.page->isSliding());
    f.host.advance(150ms);
    EXPECT_GT(f.page->slideProgress(), 0.3);
    EXPECT_LT(f.page->slideProgress(), 0.9);
    f.host.advance(200ms);
    EXPECT_FALSE(f.page->isSliding());
    // A change during a slide starts over from the picture of the view shown.
    press(f.page->tabBar(), f.page->tabBar()->tabRect(0).center().toPoint());
    f.host.advance(100ms);
    press(f.page->tabBar(), f.page->tabBar()->tabRect(2).center().toPoint());
    EXPECT_EQ(f.page->slideProgress(), 0.0);
    f.host.advance(350ms);
    EXPECT_FALSE(f.page->isSliding());
    EXPECT_EQ(f.page->currentIndex(), 2);
}
