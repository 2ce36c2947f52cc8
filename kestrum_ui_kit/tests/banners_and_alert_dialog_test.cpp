// Banners and the alert dialog body.
#include "kit_test_support.h"

#include "kestrum_ui_kit/banners/ks_banner.h"
#include "kestrum_ui_kit/banners/ui_kit_border_banner.h"
#include "kestrum_ui_kit/dialogs/ks_alert_dialog.h"
#include "kestrum_ui_kit/dialogs/ks_dialog.h"
#include "kestrum_ui_kit/dialogs/ui_kit_web_modal_box.h"
#include "kestrum_ui_kit/icons/ui_kit_kit_icons.h"

#include <QLabel>

using namespace kestrum::ui_kit;
using namespace kit_test;

TEST(KsBanner, VariantFillsAndPartsShown)
{
    struct Case
    {
        KsFeedbackVariant variant;
        QRgb fill;
        bool dismissible;
        bool action;
    };
    const Case cases[] = {
        {KsFeedbackVariant::error, 0xFFD93636, true, true},
        {KsFeedbackVariant::warning, 0xFFF7B100, false, true},
        {KsFeedbackVariant::success, 0xFF50CC3D, true, false},
        {KsFeedbackVariant::info, 0xFFA422E1, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(toString(c.variant).toStdString());
        KitWindow host(false, QSize(700, 200));
        int actions = 0;
        KsBannerOptions options{QStringLiteral("Maintenance tonight"), c.variant, c.dismissible,
                                std::nullopt};
        if (c.action)
            options.action = KsBannerAction{QStringLiteral("Details"), [&] { ++actions; }};
        auto *banner = new KsBanner(options, host.window.get());
        banner->setGeometry(0, 0, 700, banner->heightForWidth(700));
        banner->show();
        EXPECT_EQ(banner->actionButton() != nullptr, c.action);
        EXPECT_EQ(banner->closeButton() != nullptr, c.dismissible);
        const QImage image = host.grab();
        EXPECT_TRUE(near(pixelOf(image, banner, {4, banner->height() / 2}), c.fill, 2));
        EXPECT_EQ(banner->messageView()->palette().color(QPalette::WindowText), QColor(Qt::white));
        if (c.action) {
            press(banner->actionButton());
            release(banner->actionButton());
            EXPECT_EQ(actions, 1);
        }
    }
}

TEST(KsBanner, ClosingHidesItForTheRestOfItsLife)
{
    KitWindow host;
    auto *banner = new KsBanner({QStringLiteral("Closed soon"), KsFeedbackVariant::info, true, {}},
                                host.window.get());
    banner->show();
    press(banner->closeButton());
    release(banner->closeButton());
    EXPECT_TRUE(banner->isDismissed());
    EXPECT_FALSE(banner->isVisible());
    EXPECT_EQ(banner->heightForWidth(500), 0);
    // The parent rebuilds with new options: it stays hidden.
    banner->setOptions({QStringLiteral("Again"), KsFeedbackVariant::error, true, {}});
    EXPECT_FALSE(banner->isVisible());
}

TEST(KsBanner, LongMessagesWrapAndGrowTheStrip)
{
    KitWindow host;
    auto *banner =
        new KsBanner({QStringLiteral("word ").repeated(60), KsFeedbackVariant::warning, false, {}},
                     host.window.get());
    EXPECT_GT(banner->heightForWidth(300), banner->heightForWidth(1200));
    EXPECT_GE(banner->heightForWidth(1200), 16 + 18);
}

TEST(UIKitBorderBanner, CopyCountFollowsTheWindowWidth)
{
    struct Case
    {
        double width;
        QString label;
        int copies;
    };
    const Case cases[] = {
        {1280, QStringLiteral("0123456789"), 5}, // 1280 / 250 = 5.12
        {1250, QStringLiteral("0123456789"), 5},
        {1249, QStringLiteral("0123456789"), 4},
        {300, QStringLiteral("a much longer label than fits"), 1},
        {0, QStringLiteral("x"), 1},
        {1280, QString(), 0}, // no label, nothing drawn (and no division by zero)
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label.toStdString() + " @ " + std::to_string(c.width));
        EXPECT_EQ(UIKitBorderBanner::copyCount(c.width, c.label), c.copies);
    }
}

TEST(UIKitBorderBanner, BorderOnlyWithALabel)
{
    for (const std::optional<QString> &label :
         {std::optional<QString>(), std::optional<QString>(QString()),
          std::optional<QString>(QStringLiteral("staff"))}) {
        const bool shows = label && !label->isEmpty();
        SCOPED_TRACE(shows ? "label" : "no label");
        KitWindow host(false, QSize(400, 300));
        auto *page = new QWidget;
        page->setAutoFillBackground(true);
        auto *banner = new UIKitBorderBanner(page, {QColor::fromRgba(0xFF50CC3D), 16, label},
                                             host.window.get());
        banner->setGeometry(host.window->rect());
        banner->show();
        EXPECT_EQ(banner->showsBorder(), shows);
        EXPECT_EQ(page->height(), shows ? 300 - 16 : 300);
        const QImage image = host.grab();
        const QRgb bottomLeft = image.pixel(1, 298);
        if (shows)
            EXPECT_TRUE(near(bottomLeft, 0xFF50CC3D, 2));
        else
            EXPECT_FALSE(near(bottomLeft, 0xFF50CC3D, 20));
    }
    EXPECT_EQ(UIKitBorderBanner(nullptr, {}).borderColor().rgba(), 0xFFFF5C00u);
}

TEST(KsAlertDialog, GlyphFollowsIconAndVariant)
{
    struct Case
    {
        const char *name;
        UIKitIcon icon;
        std::optional<KsFeedbackVariant> variant;
        bool hasGlyph;
        char32_t codePoint;
        QRgb colour;
    };
    const Case cases[] = {
        {"none", {}, std::nullopt, false, 0, 0},
        {"custom icon, no variant", UIKitIcon::solid(0xF0F3), std::nullopt, true, 0xF0F3,
         0xFFD93636},
        {"warning", {}, KsFeedbackVariant::warning, true, 0xF071, 0xFFF7B100},
        {"success", {}, KsFeedbackVariant::success, true, 0xF058, 0xFF50CC3D},
        {"info with icon", UIKitIcon::solid(0xF0F3), KsFeedbackVariant::info, true, 0xF0F3,
         0xFFA422E1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        KsAlertDialog dialog(
            {QStringLiteral("Title"), QStringLiteral("Body"), {}, c.icon, c.variant});
        EXPECT_EQ(dialog.glyphView() != nullptr, c.hasGlyph);
        if (c.hasGlyph) {
            EXPECT_EQ(dialog.glyph().codePoint, c.codePoint);
            EXPECT_EQ(dialog.glyphColor().rgba(), c.colour);
        }
    }
}

TEST(KsAlertDialog, OpensFramedWithActionsAtTheEnd)
{
    KitWindow host(true, QSize(1000, 700));
    QWidget *action = nullptr;
    KsDialogRoute *route = showKsDialog(
        [&](KsDialogRoute &) {
            action = new QWidget;
            action->setFixedSize(80, 30);
            return new KsAlertDialog({QStringLiteral("Delete?"),
                                      QStringLiteral("Gone for good."),
                                      {action},
                                      {},
                                      KsFeedbackVariant::error});
        },
        host.window.get(), KsDialogSize::md);
    ASSERT_NE(route, nullptr);
    host.advance(400ms);
    UIKitWebModalBox *box = route->box();
    EXPECT_EQ(box->width(), 480);
    ASSERT_NE(action, nullptr);
    const QRect inBox(action->mapTo(box, QPoint(0, 0)), action->size());
    EXPECT_NEAR(inBox.right(), box->width() - 1 - 16 - 1, 2); // padded 16 inside the border
    auto *dialog = box->findChild<KsAlertDialog *>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->titleView()->palette().color(QPalette::WindowText), QColor(Qt::white));
    route->close();
}
