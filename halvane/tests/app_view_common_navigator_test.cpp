#include "halvane/app/common_navigator_hv.h"

#include "kestrum_api/models/article_retrieve.h"
#include "kestrum_ui_kit/dialogs/ks_dialog.h"
#include "kestrum_ui_kit/overlay/ui_kit_overlay_barrier.h"
#include "testing/test_helpers.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using halvane::CommonNavigatorHv;
using kestrum::ui_kit::KsDialogRoute;

QList<KsDialogRoute *> openDialogs(QWidget &window)
{
    QList<KsDialogRoute *> open;
    for (KsDialogRoute *route : window.findChildren<KsDialogRoute *>())
        if (route->isOpen())
            open.append(route);
    return open;
}

class CommonNavigatorTest : public ::testing::Test
{
protected:
    CommonNavigatorTest()
    {
        window.resize(1200, 800);
        page = new QWidget(&window);
        page->setObjectName(QStringLiteral("AppContainer"));
        window.show();
        testing_support::processEvents();
    }
    static QWidget *stand(const char *name)
    {
        auto *widget = new QWidget;
        widget->setObjectName(QString::fromLatin1(name));
        widget->setMinimumSize(100, 100);
        return widget;
    }
    QWidget window;
    QWidget *page = nullptr;
};

TEST_F(CommonNavigatorTest, CloseAllPopupsClosesDialogsAndPushedPagesButKeepsTheAppPage)
{
    CommonNavigatorHv::PageMakers makers;
    makers.article = [](const kestrum::api::ArticleRetrieve &) { return stand("article"); };
    makers.whileGone = [](QObject *, const QString &, QObject *) { return stand("while-gone"); };
    CommonNavigatorHv navigator(makers);

    navigator.closeAllPopups(page); // nothing open: nothing happens
    EXPECT_TRUE(page->isVisible());

    navigator.goToArticle(page, {});
    navigator.goToWhileGonePage(page, nullptr, nullptr, QStringLiteral("s-1"));
    testing_support::processEvents();
    EXPECT_EQ(openDialogs(window).size(), 1);
    ASSERT_NE(window.findChild<QWidget *>(QStringLiteral("while-gone")), nullptr);

    QPointer<QWidget> whileGone = window.findChild<QWidget *>(QStringLiteral("while-gone"));
    navigator.closeAllPopups(page);
    testing_support::processEvents();
    EXPECT_TRUE(openDialogs(window).isEmpty());
    EXPECT_TRUE(!whileGone || !whileGone->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(whileGone.isNull());
    EXPECT_TRUE(page->isVisible());
}

TEST_F(CommonNavigatorTest, WhileGonePageIsCentredAndAtMostEightHundredWide)
{
    struct Case
    {
        int windowWidth;
        int pageWidth;
    };
    for (const Case c : {Case{1200, 800}, Case{640, 640}}) {
        SCOPED_TRACE(c.windowWidth);
        window.resize(c.windowWidth, 700);
        testing_support::processEvents();
        CommonNavigatorHv::PageMakers makers;
        QString givenUid;
        makers.whileGone = [&givenUid](QObject *, const QString &uid, QObject *) {
            givenUid = uid;
            return stand("while-gone");
        };
        CommonNavigatorHv navigator(makers);
        navigator.goToWhileGonePage(
            page, nullptr, nullptr,
            QVariantMap{{QStringLiteral("claimedSession"),
                         QVariantMap{{QStringLiteral("uid"), QStringLiteral("s-7")}}}});
        testing_support::processEvents();
        auto *content = window.findChild<QWidget *>(QStringLiteral("while-gone"));
        ASSERT_NE(content, nullptr);
        EXPECT_EQ(givenUid, QStringLiteral("s-7"));
        EXPECT_EQ(content->width(), c.pageWidth);
        const QPoint centre = content->mapTo(&window, content->rect().center());
        EXPECT_NEAR(centre.x(), c.windowWidth / 2, 1);
        navigator.closeAllPopups(page);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(window.findChild<QWidget *>(QStringLiteral("while-gone")), nullptr);
    }
}

TEST_F(CommonNavigatorTest, SessionExpiredPopupIgnoresClicksOutsideIt)
{
    CommonNavigatorHv::PageMakers makers;
    makers.sessionExpired = [] { return stand("expired"); };
    CommonNavigatorHv navigator(makers);
    navigator.showSessionExpiredPopup(page);
    testing_support::processEvents();
    const auto open = openDialogs(window);
    ASSERT_EQ(open.size(), 1);
    QWidget *barrier = open.front()->barrier();
    ASSERT_NE(barrier, nullptr);
    QTest::mouseClick(barrier, Qt::LeftButton, {}, QPoint(5, 5));
    testing_support::processEvents();
    EXPECT_TRUE(open.front()->isOpen());
}

TEST(CommonNavigatorSessionUid, ReadsTheClaimedSessionUidAndRefusesNonUuids)
{
    const QString uuid = QStringLiteral("6f1c2a9e-0d4b-4a51-9a57-1b2c3d4e5f60");
    struct Case
    {
        const char *name;
        QVariant session;
        QString uid;
        bool parses;
    };
    const Case cases[] = {
        {"text", uuid, uuid, true},
        {"claimed session map",
         QVariantMap{
             {QStringLiteral("claimedSession"), QVariantMap{{QStringLiteral("uid"), uuid}}}},
         uuid, true},
        {"flat map", QVariantMap{{QStringLiteral("uid"), uuid}}, uuid, true},
        {"not a uuid", QStringLiteral("session-1"), QStringLiteral("session-1"), false},
        {"nothing", QVariant(), QString(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CommonNavigatorHv::sessionUidOf(c.session), c.uid);
        EXPECT_EQ(CommonNavigatorHv::parseSessionUid(c.uid).has_value(), c.parses);
    }
}

} // namespace
