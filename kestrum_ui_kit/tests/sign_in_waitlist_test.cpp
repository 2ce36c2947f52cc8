// The wait-list card: fixed size whatever the window, logout, and the support mail link.
#include "kit_test_support.h"

#include "kestrum_ui_kit/buttons/ui_kit_push_button.h"
#include "kestrum_ui_kit/dialogs/ui_kit_web_modal_box.h"
#include "kestrum_ui_kit/sign_in/ui_kit_waitlist.h"

#include <QLabel>

using namespace kestrum::ui_kit;
using namespace kit_test;

TEST(Waitlist, CardStaysThreeHundredByThreeFiftyAndCentred)
{
    for (const QSize window : {QSize(360, 360), QSize(800, 600), QSize(1400, 1200)}) {
        SCOPED_TRACE(window.height());
        KitWindow host(false, window);
        auto *waitlist = new UIKitWaitlist({}, host.window.get());
        waitlist->setGeometry(QRect(QPoint(0, 0), window));
        waitlist->show();
        QApplication::processEvents();
        EXPECT_EQ(waitlist->card()->size(), QSize(300, 350));
        EXPECT_LE(
            (waitlist->card()->geometry().center() - waitlist->rect().center()).manhattanLength(),
            1);
        // The logout button spans the card's content inside its 24 padding.
        EXPECT_EQ(waitlist->logoutButton()->width(), waitlist->card()->content()->width() - 2 * 24);
        EXPECT_EQ(waitlist->logoutButton()->height(), 48);
        EXPECT_LE(waitlist->logoutButton()->mapTo(waitlist->card(), QPoint(0, 48)).y(), 350 - 24);
    }
}

TEST(Waitlist, FrostedBorderlessCardWithTheLogomarkOfTheMode)
{
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        KitWindow host(dark);
        UIKitWaitlist waitlist({}, host.window.get());
        EXPECT_TRUE(waitlist.card()->isFrosted());
        EXPECT_EQ(waitlist.card()->shadowElevation(), 0.0);
        EXPECT_EQ(waitlist.logomarkAsset(), dark
                                                ? QStringLiteral("assets/marks/logomarkWhite.svg")
                                                : QStringLiteral("assets/marks/logomarkBlack.svg"));
        auto *illustration =
            waitlist.findChild<QLabel *>(QStringLiteral("hv-waitlist-illustration"));
        ASSERT_NE(illustration, nullptr);
        EXPECT_FALSE(illustration->pixmap().isNull()) << "the illustration is one of the kit's";
        EXPECT_EQ(illustration->height(), 100);
    }
}

TEST(Waitlist, LogoutRunsItsCallback)
{
    KitWindow host;
    int logouts = 0;
    auto *waitlist = new UIKitWaitlist({.onLogout = [&] { ++logouts; }}, host.window.get());
    waitlist->resize(800, 600);
    waitlist->show();
    EXPECT_EQ(waitlist->logoutButton()->content().text, QStringLiteral("Logout"));
    EXPECT_EQ(waitlist->logoutButton()->buttonStyle().color.rgba(), 0xFFA422E1u);
    press(waitlist->logoutButton());
    host.advance(150ms);
    release(waitlist->logoutButton());
    EXPECT_EQ(logouts, 1);
}

TEST(Waitlist, SupportLinkIsOnePlainAddress)
{
    struct Case
    {
        const char *address;
        const char *link; // empty: no link
    };
    const Case cases[] = {
        {"support@example.com", "mailto:support@example.com"},
        {"first.last+help@mail.example.org", "mailto:first.last+help@mail.example.org"},
        {"", ""},
        {"support", ""},
        {"support@example.com?subject=x", ""},
        {"support@example.com&cc=other@example.com", ""},
        {"a@example.com,b@example.com", ""},
        {"support@example.com\r\nBcc: other@example.com", ""},
        {" support@example.com", ""},
        {"support@@example.com", ""},
        {"javascript:alert(1)@example.com", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(UIKitWaitlist::supportMailLink(QString::fromUtf8(c.address)).toString(),
                  QString::fromUtf8(c.link));
    }
}

TEST(Waitlist, TheNoteOpensAMailToTheSupportAddressOnlyWhenItIsValid)
{
    struct Case
    {
        const char *address;
        bool linked;
    };
    const Case cases[] = {{"help@example.com", true}, {"help@example.com?body=<b>x</b>", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.address);
        KitWindow host;
        QList<QUrl> opened;
        UIKitWaitlistOptions options;
        options.supportAddress = QString::fromUtf8(c.address);
        options.openUrl = [&](const QUrl &url) { opened.append(url); };
        UIKitWaitlist waitlist(options, host.window.get());
        const QString html = waitlist.note()->text();
        EXPECT_TRUE(html.contains(QStringLiteral("We'll email you when we have a spot for you.")));
        EXPECT_TRUE(html.contains(QStringLiteral("Need help? Contact ")));
        EXPECT_EQ(html.contains(QStringLiteral("<a href=\"mailto:help@example.com\"")), c.linked);
        EXPECT_FALSE(html.contains(QStringLiteral("<b>"))) << "the address is never markup";
        Q_EMIT waitlist.note()->linkActivated(QStringLiteral("mailto:help@example.com"));
        if (c.linked)
            EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("mailto:help@example.com"))});
        else
            EXPECT_TRUE(opened.isEmpty());
    }
}
