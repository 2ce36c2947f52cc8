#include "kestrum_ui_kit/avatar/ui_kit_avatar.h"
#include "kestrum_ui_kit/avatar/ui_kit_avatar_palette.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"

#include "kit_test_support.h"

#include <QUrl>

using namespace kestrum::ui_kit;
using namespace kit_test;

TEST(AvatarPalette, StableAndWithinTheRanges)
{
    for (const QString &name : {QStringLiteral("ada"), QStringLiteral("grace.hopper"),
                                QStringLiteral("Łukasz"), QString(500, QLatin1Char('z'))}) {
        SCOPED_TRACE(name.left(20).toStdString());
        const auto first = UIKitAvatarPalette::forUsername(name);
        const auto second = UIKitAvatarPalette::forUsername(name);
        EXPECT_EQ(first.primary, second.primary);
        EXPECT_EQ(first.secondary, second.secondary);
        EXPECT_GE(first.primary.hslSaturationF(), 0.55 - 1e-3);
        EXPECT_LE(first.primary.hslSaturationF(), 0.80 + 1e-3);
        EXPECT_GE(first.primary.lightnessF(), 0.45 - 1e-3);
        EXPECT_LE(first.primary.lightnessF(), 0.65 + 1e-3);
        EXPECT_NEAR(first.secondary.lightnessF(), first.primary.lightnessF() + 0.15, 1e-2);
        const auto h = UIKitAvatarPalette::hash(name);
        EXPECT_NE(h, 0u);
        EXPECT_LT(h, 1u << 30);
        EXPECT_GE(UIKitAvatarPalette::timeSeed(h), 0);
        EXPECT_LT(UIKitAvatarPalette::timeSeed(h), 1000);
    }
    EXPECT_NE(UIKitAvatarPalette::forUsername("ada").primary,
              UIKitAvatarPalette::forUsername("bob").primary);
    // The one-at-a-time hash of "a": checked by hand.
    std::uint32_t h = 97;
    h += h << 10;
    h ^= h >> 6;
    h += h << 3;
    h ^= h >> 11;
    h += h << 15;
    EXPECT_EQ(UIKitAvatarPalette::hash("a"), h & 0x3FFFFFFF);
    EXPECT_EQ(UIKitAvatarPalette::hash(""), 1u);
}

TEST(Avatar, DefaultAvatarAddressesCountAsNoPicture)
{
    const QString path = UIKitAvatar::defaultAvatarPath();
    EXPECT_FALSE(UIKitAvatar::hasPicture(std::nullopt));
    EXPECT_FALSE(UIKitAvatar::hasPicture(QString()));
    EXPECT_TRUE(UIKitAvatar::hasPicture(QStringLiteral("https://pictures.example/u/1.png")));
    EXPECT_FALSE(UIKitAvatar::hasPicture("https://s.example/?d=https%3A%2F%2F" +
                                         QString::fromUtf8(QUrl::toPercentEncoding(path)) +
                                         "%2Fjd.png"));
}

TEST(Avatar, EmptyUsernameShowsOnlyTheCardAndAFailedPictureShowsTheGenerated)
{
    KitWindow host;
    UIKitAvatarOptions empty;
    empty.username = QString();
    auto *blank = new UIKitAvatar(empty, host.window.get());
    blank->show();
    EXPECT_FALSE(blank->showsGenerated());
    const QImage image = host.grab();
    EXPECT_TRUE(
        near(pixelOf(image, blank, QPoint(20, 20)), UIKitColor::getAppCardColor(blank).rgba()));

    UIKitAvatarOptions failing;
    failing.username = QStringLiteral("ada");
    failing.radius = 20;
    failing.borderRadius = 8;
    failing.pictureUrl = QStringLiteral("https://pictures.example/u/1.png");
    failing.pictureLoader = [](const QString &, QObject *, std::function<void(QImage)> done) {
        done(QImage());
    };
    auto *avatar = new UIKitAvatar(failing, host.window.get());
    EXPECT_EQ(avatar->size(), QSize(40, 40));
    EXPECT_FALSE(avatar->showsPicture());
    EXPECT_TRUE(avatar->showsGenerated());

    failing.pictureLoader = [](const QString &, QObject *, std::function<void(QImage)> done) {
        QImage picture(10, 10, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        done(picture);
    };
    auto *pictured = new UIKitAvatar(failing, host.window.get());
    pictured->move(100, 0);
    pictured->show();
    EXPECT_TRUE(pictured->showsPicture());
    EXPECT_TRUE(near(pixelOf(host.grab(), pictured, QPoint(20, 20)), qRgb(255, 0, 0)));
}
