#include "halvane/tests/app_root_fixture.h"

#include "halvane/frame/owner_avatar.h"
#include "halvane/frame/toolbar_profile_button.h"
#include "halvane/shell/toolbar_help_controls.h"

#include "kestrum_core/settings/settings.h"
#include "kestrum_ui_kit/avatar/ui_kit_avatar.h"
#include "kestrum_ui_kit/cards/network_image_cache.h"
#include "kestrum_ui_kit/dialogs/ks_snackbar.h"
#include "kestrum_ui_kit/dialogs/ui_kit_snackbar.h"
#include "kestrum_ui_kit/menus/ui_kit_dropdown_menu_entries.h"

#include <QBuffer>
#include <QImage>
#include <QMenu>
#include <QTest>

namespace {

using namespace app_root_testing;
using halvane::frame::FrameThemeMode;
using kestrum::ui_kit::UIKitDropdownMenuButtonItem;
using kestrum::ui_kit::UIKitDropdownMenuSubmenuItem;

// A customer who also works as a coworker: the help menu offers the support chat.
constexpr const char *kCustomerCoworker =
    R"({"uid":"c1","username":"cora","first_name":"Cora","type":"customer","is_staff":false,)"
    R"("handle":"cora","in_waitlist":false,"date_joined":"2025-01-01T00:00:00Z",)"
    R"("coworker_profile":{"id_number":"7","training_results":{}}})";

constexpr const char *kSupportChatRefusal = "Support chat is not available in the desktop app";

// The toolbar the app shows on the page frame demo, reached through the app view.
class AppRootToolbarMenusTest : public AppRootFrameTest
{
protected:
    template <typename T> T *shownWidget() const
    {
        for (T *candidate : view->findChildren<T *>())
            if (candidate->isVisibleTo(view.get()))
                return candidate;
        return nullptr;
    }
    template <typename T> T *waitForShown() const
    {
        T *found = nullptr;
        waitUntil([&] { return (found = shownWidget<T>()) != nullptr; });
        return found;
    }
    QString snackbarMessage() const
    {
        auto *host = kestrum::ui_kit::UIKitSnackbarHost::of(view.get());
        return host && host->current() ? host->current()->message() : QString();
    }
    // The marks of the built profile menu's theme entries (light, dark, system).
    static std::vector<bool> themeMarks(const halvane::frame::ToolbarProfileButton &button)
    {
        std::vector<bool> marks;
        for (const auto &entry : button.shownEntries()) {
            const auto *submenu = std::get_if<UIKitDropdownMenuSubmenuItem>(&entry.value);
            if (!submenu || submenu->items.size() != 3)
                continue;
            for (const auto &item : submenu->items)
                marks.push_back(std::get<UIKitDropdownMenuButtonItem>(item.value).selected);
        }
        return marks;
    }
};

QAction *menuAction(QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

TEST_F(AppRootToolbarMenusTest, HelpMenuOpensTheStatusPageAndTellsTheChatIsNotAvailable)
{
    start(true, kCustomerCoworker);
    goTo(QStringLiteral("/page_frame_non_scrollable"));
    auto *help = waitForShown<halvane::ToolbarHelpButton>();
    ASSERT_NE(help, nullptr);
    Q_EMIT help->menu()->aboutToShow();

    QAction *status = menuAction(help->menu(), QStringLiteral("Status"));
    ASSERT_NE(status, nullptr);
    status->trigger();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.front(), kestrum::core::Settings::statusPage());
    EXPECT_FALSE(opened.front().isEmpty());

    QAction *chat = menuAction(help->menu(), QStringLiteral("Kestrum support"));
    ASSERT_NE(chat, nullptr);
    chat->trigger();
    EXPECT_TRUE(waitUntil([&] { return snackbarMessage() == kSupportChatRefusal; }))
        << snackbarMessage().toStdString();
    EXPECT_EQ(opened.size(), 1u) << "the chat opens no page";
}

TEST_F(AppRootToolbarMenusTest, CoworkersContactSupportButtonTellsTheChatIsNotAvailable)
{
    start(true,
          R"({"uid":"w1","username":"wes","type":"coworker","handle":"wes","in_waitlist":false,)"
          R"("date_joined":"2025-01-01T00:00:00Z",)"
          R"("coworker_profile":{"id_number":"8","training_results":{}}})");
    goTo(QStringLiteral("/page_frame_non_scrollable"));
    auto *contact = waitForShown<halvane::ToolbarContactSupportButton>();
    ASSERT_NE(contact, nullptr);
    QTest::mouseClick(contact, Qt::LeftButton, {}, contact->rect().center());
    EXPECT_TRUE(waitUntil([&] { return snackbarMessage() == kSupportChatRefusal; }))
        << snackbarMessage().toStdString();
}

TEST_F(AppRootToolbarMenusTest, ProfileMenuMarksTheThemeChosenAfterItWasBuilt)
{
    start(true);
    goTo(QStringLiteral("/page_frame_non_scrollable"));
    // The frame may build its toolbar again while it settles; then the one on screen stays.
    ASSERT_TRUE(waitUntil([&] { return shownWidget<halvane::frame::ToolbarProfileButton>(); }));
    testing_support::processEvents();
    QPointer<halvane::frame::ToolbarProfileButton> profile =
        shownWidget<halvane::frame::ToolbarProfileButton>();
    ASSERT_FALSE(profile.isNull());
    EXPECT_EQ(themeMarks(*profile), (std::vector<bool>{false, false, true}));

    // The same button follows each change; the toolbar is not made anew for it.
    const auto env = root->frameEnvironment();
    env.changeTheme(FrameThemeMode::dark);
    EXPECT_TRUE(waitUntil([&] {
        return profile && themeMarks(*profile) == std::vector<bool>{false, true, false};
    }));
    env.changeTheme(FrameThemeMode::light);
    EXPECT_TRUE(waitUntil([&] {
        return profile && themeMarks(*profile) == std::vector<bool>{true, false, false};
    }));
    EXPECT_FALSE(profile.isNull());
}

QByteArray pngOfColour(QColor colour)
{
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

TEST_F(AppRootToolbarMenusTest, OwnerAvatarShowsTheOwnersPictureOrKeepsItsGeneratedLook)
{
    struct Case
    {
        const char *owner;
        int userStatus;
        int pictureStatus;
        bool showsPicture;
    };
    const Case cases[] = {
        {"pia", 200, 200, true},
        {"nopic", 200, 404, false},
        {"nobody", 404, 200, false},
    };
    for (const Case &c : cases) {
        const QByteArray owner(c.owner);
        const QByteArray picturePath = "/pictures/" + owner + ".png";
        service.route(
            "GET", "/users/@" + owner + "/",
            HttpResponse::json(c.userStatus, R"({"uid":"u-)" + owner + R"(","username":")" + owner +
                                                 R"(","picture":")" + service.baseUrl().toUtf8() +
                                                 picturePath + R"("})"));
        service.route("GET", picturePath,
                      c.pictureStatus == 200
                          ? HttpResponse::text(200, pngOfColour(Qt::red), "image/png")
                          : HttpResponse::text(c.pictureStatus, "missing"));
    }
    start(true);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.owner);
        const QByteArray picturePath = QByteArray("/pictures/") + c.owner + ".png";
        auto *avatar = new halvane::frame::OwnerAvatar(QString::fromLatin1(c.owner), {},
                                                       std::nullopt, view->routedContent());
        // The generated look until the profile and its picture are in.
        ASSERT_NE(avatar->avatar(), nullptr);
        EXPECT_FALSE(avatar->avatar()->showsPicture());
        avatar->show();
        const auto pictureAsked = [&] {
            for (const auto &request : service.requests())
                if (request.path == picturePath)
                    return true;
            return false;
        };
        if (c.showsPicture) {
            EXPECT_TRUE(
                waitUntil([&] { return avatar->avatar() && avatar->avatar()->showsPicture(); }));
        } else {
            // Once the profile failed, or its picture did, the generated look stays.
            const QByteArray userPath = QByteArray("/users/@") + c.owner + "/";
            const QUrl pictureUrl(service.baseUrl() + QString::fromLatin1(picturePath));
            auto &images = root->get<kestrum::ui_kit::NetworkImageCache>();
            EXPECT_TRUE(waitUntil([&] {
                if (c.userStatus == 200)
                    return images.state(pictureUrl) ==
                           kestrum::ui_kit::NetworkImageCache::State::failed;
                for (const auto &request : service.requests())
                    if (request.path == userPath)
                        return true;
                return false;
            }));
            testing_support::processEvents();
            ASSERT_NE(avatar->avatar(), nullptr);
            EXPECT_FALSE(avatar->avatar()->showsPicture());
            EXPECT_TRUE(avatar->avatar()->showsGenerated());
        }
        EXPECT_TRUE(avatar->avatar()->isVisibleTo(view.get()));
        EXPECT_EQ(c.userStatus != 200, !pictureAsked()) << "no profile, no picture request";
        delete avatar;
    }
}

} // namespace
