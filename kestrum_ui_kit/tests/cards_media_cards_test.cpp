#include "kit_test_support.h"

#include "kestrum_ui_kit/cards/ui_kit_is_video_url.h"
#include "kestrum_ui_kit/cards/ui_kit_image_slideshow.h"
#include "kestrum_ui_kit/cards/ui_kit_web_base_card.h"
#include "kestrum_ui_kit/cards/ui_kit_web_card_checkbox.h"
#include "kestrum_ui_kit/cards/ui_kit_web_image_card.h"
#include "kestrum_ui_kit/cards/ui_kit_web_portrait_base_card.h"
#include "kestrum_ui_kit/animation/ui_kit_shimmer.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/status/ui_kit_web_status_indicator.h"

#include "testing/test_helpers.h"

#include <QLabel>

using namespace kestrum::ui_kit;
using namespace kit_test;

namespace {

void tapCard(QWidget *target, QPoint at = QPoint(-1, -1))
{
    press(target, at);
    release(target, at);
}

struct PortraitFixture : ::testing::Test
{
    KitWindow host{false, QSize(600, 600)};
    int opened = 0;
    int starTaps = 0;

    UIKitWebPortraitBaseCard *make(bool selectable, std::optional<bool> selected = std::nullopt,
                                   bool withFooter = true, bool withTap = true)
    {
        PortraitBaseCardOptions o;
        o.preview = new QWidget;
        o.content = {new QLabel(QStringLiteral("Name"))};
        if (withFooter)
            o.footer = new QLabel(QStringLiteral("..."));
        o.status = UIKitStatus::active;
        o.selectable = selectable;
        o.selected = selected;
        if (withTap)
            o.onTap = [this] { ++opened; };
        o.showStar = true;
        auto *card = new UIKitWebPortraitBaseCard(std::move(o), host.window.get());
        card->setGeometry(0, 0, 280, 320);
        card->show();
        QApplication::processEvents();
        return card;
    }
};

TEST_F(PortraitFixture, SelectableCardSelectsOnSingleTapAndOpensOnDoubleTap)
{
    UIKitWebPortraitBaseCard *card = make(true);
    QWidget *base = card->baseCard();
    tapCard(base, QPoint(100, 100));
    EXPECT_FALSE(card->isSelected()); // waits for a possible second tap
    host.advance(350ms);
    EXPECT_TRUE(card->isSelected());
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(card->checkbox()->isSelected());
    EXPECT_EQ(card->overlayColor().alpha(), 64);
    tapCard(base, QPoint(100, 100));
    host.advance(100ms);
    tapCard(base, QPoint(100, 100));
    host.advance(400ms);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(card->isSelected());
}

TEST_F(PortraitFixture, PlainCardOpensOnSingleAndDoubleTapsAndIgnoresThemWithoutAction)
{
    UIKitWebPortraitBaseCard *card = make(false);
    tapCard(card->baseCard(), QPoint(100, 100));
    host.advance(350ms);
    EXPECT_EQ(opened, 1);
    tapCard(card->baseCard(), QPoint(100, 100));
    tapCard(card->baseCard(), QPoint(100, 100));
    host.advance(350ms);
    EXPECT_EQ(opened, 2);
    EXPECT_FALSE(card->isSelected());

    UIKitWebPortraitBaseCard *inert = make(false, std::nullopt, true, false);
    tapCard(inert->baseCard(), QPoint(100, 100));
    host.advance(350ms);
    EXPECT_FALSE(inert->isSelected());
    inert->baseCard()->onHover(true);
    EXPECT_GT(inert->baseCard()->elevation(), 0.0);
}

TEST_F(PortraitFixture, OwnerSelectionWinsAtTheNextRebuild)
{
    UIKitWebPortraitBaseCard *card = make(true, true);
    EXPECT_TRUE(card->isSelected());
    tapCard(card->baseCard(), QPoint(100, 100));
    host.advance(350ms);
    EXPECT_FALSE(card->isSelected());
    card->setOwnerSelected(true);
    EXPECT_TRUE(card->isSelected());
}

TEST_F(PortraitFixture, UnselectedCardHasNeutralFooterAndNoFooterMeansNoCheckbox)
{
    UIKitWebPortraitBaseCard *card = make(true);
    EXPECT_EQ(card->overlayColor().alpha(), 0);
    EXPECT_EQ(card->footerLineColor().rgba(), 0xFFE8E8E8u);
    EXPECT_FALSE(card->checkbox()->isSelected());
    UIKitWebPortraitBaseCard *bare = make(true, std::nullopt, false);
    EXPECT_EQ(bare->footerBar(), nullptr);
    EXPECT_EQ(bare->checkbox(), nullptr);
    EXPECT_EQ(bare->findChild<UIKitWebStatusIndicator *>(), nullptr);
}

TEST_F(PortraitFixture, StarWithoutActionSwallowsTheTap)
{
    UIKitWebPortraitBaseCard *card = make(false);
    tapCard(card->star(), QPoint(26, 26));
    host.advance(350ms);
    EXPECT_EQ(opened, 0);
}

TEST(BaseCard, NonInteractiveCardIgnoresHoverButShowsSelection)
{
    KitWindow host;
    WebBaseCardOptions o;
    o.elevated = true;
    auto *card = new UIKitWebBaseCard(new QWidget, o, host.window.get());
    card->onHover(true);
    EXPECT_FALSE(card->isHovered());
    EXPECT_EQ(card->elevation(), 0.0);
    EXPECT_EQ(card->borderColor(), UIKitColor::getWebBorderColor(card));
    card->setSelected(true);
    EXPECT_EQ(card->borderColor().rgba(), 0xFFA422E1u);
    EXPECT_EQ(card->elevation(), 5.0);
    EXPECT_EQ(card->fillColor().alpha(), 26);
}

TEST(VideoLinks, RecognisedByExtensionIgnoringCase)
{
    struct Case
    {
        const char *url;
        bool video;
    };
    const Case cases[] = {
        {"https://x/a.MP4", true},        {"https://x/a.webm", true},
        {"https://x/a.mkv", true},        {"https://x/a.mov", true},
        {"https://x/a.mp4?sig=1", true},  {"https://x/a.WEBM?x=y", true},
        {"https://x/a.mov?sig=1", false}, {"https://x/a.png", false},
        {"https://x/mp4/a.jpg", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(isVideoUrl(QString::fromLatin1(c.url)), c.video);
    }
}

struct SlideshowFixture : ::testing::Test
{
    KitWindow host;

    UIKitImageSlideshow *make(QStringList urls, bool autoPlay, bool withVideos = false)
    {
        ImageSlideshowOptions o;
        o.mediaUrls = std::move(urls);
        o.autoPlay = autoPlay;
        o.autoPlayWithVideos = withVideos;
        auto *show = new UIKitImageSlideshow(o, host.window.get());
        show->setGeometry(0, 0, 200, 120);
        show->show();
        return show;
    }
};

TEST_F(SlideshowFixture, PagesEveryThreeSecondsAndLoops)
{
    UIKitImageSlideshow *show = make(
        {QStringLiteral("http://127.0.0.1:1/a.png"), QStringLiteral("http://127.0.0.1:1/b.png")},
        true);
    EXPECT_TRUE(show->isAutoPlaying());
    host.advance(2900ms);
    EXPECT_EQ(show->currentPage(), 0);
    host.advance(100ms + 400ms);
    EXPECT_EQ(show->currentPage(), 1);
    EXPECT_EQ(show->dotColor(1).rgba(), 0xFFA422E1u);
    host.advance(3000ms);
    EXPECT_EQ(show->currentPage(), 0);
}

TEST_F(SlideshowFixture, SingleLinkPagesBackToItself)
{
    UIKitImageSlideshow *show = make({QStringLiteral("http://127.0.0.1:1/a.png")}, true);
    host.advance(3400ms);
    EXPECT_EQ(show->currentPage(), 0);
    EXPECT_TRUE(show->item(0)->isVisible());
    EXPECT_EQ(show->item(0)->x(), 0);
}

TEST_F(SlideshowFixture, VideosStopAutoplayUnlessAllowed)
{
    const QStringList links{QStringLiteral("http://x/a.png"), QStringLiteral("http://x/b.MP4")};
    EXPECT_FALSE(make(links, true)->isAutoPlaying());
    EXPECT_TRUE(make(links, true, true)->isAutoPlaying());
}

TEST_F(SlideshowFixture, TogglingAutoplayKeepsThePageReached)
{
    UIKitImageSlideshow *show =
        make({QStringLiteral("http://x/a.png"), QStringLiteral("http://x/b.png"),
              QStringLiteral("http://x/c.png")},
             true);
    host.advance(3400ms);
    ASSERT_EQ(show->currentPage(), 1);
    show->setAutoPlay(false);
    EXPECT_FALSE(show->isAutoPlaying());
    host.advance(10000ms);
    EXPECT_EQ(show->currentPage(), 1);
    show->setAutoPlay(true);
    host.advance(3400ms);
    EXPECT_EQ(show->currentPage(), 2);
}

TEST_F(SlideshowFixture, EmptyListShowsNothingAndNeverPages)
{
    UIKitImageSlideshow *show = make({}, true);
    EXPECT_EQ(show->itemCount(), 0);
    EXPECT_FALSE(show->isAutoPlaying());
    host.advance(10000ms);
    tapCard(show);
    EXPECT_EQ(show->currentPage(), 0);
}

struct ImageCardFixture : ::testing::Test
{
    KitWindow host;
    int taps = 0;
    int doubleTaps = 0;

    UIKitWebImageCard *make(WebImageCardOptions o)
    {
        o.onTap = [this] { ++taps; };
        o.onDoubleTap = [this] { ++doubleTaps; };
        if (!o.image)
            o.image = new QWidget;
        auto *card = new UIKitWebImageCard(std::move(o), host.window.get());
        card->setGeometry(0, 0, 200, 150);
        card->show();
        QApplication::processEvents();
        return card;
    }
};

TEST_F(ImageCardFixture, InsetsFollowFitAndSelection)
{
    struct Case
    {
        bool cover, selected;
        int inset;
    };
    for (const Case c :
         {Case{false, false, 4}, Case{true, false, 0}, Case{true, true, 4}, Case{false, true, 8}}) {
        WebImageCardOptions o;
        o.coverFit = c.cover;
        o.selected = c.selected;
        auto *image = new QWidget;
        o.image = image;
        UIKitWebImageCard *card = make(std::move(o));
        EXPECT_EQ(card->imageInset(), c.inset);
        EXPECT_EQ(image->geometry().topLeft(), QPoint(c.inset, c.inset));
    }
}

TEST_F(ImageCardFixture, BottomLeftFallsBackToTheStatusMark)
{
    WebImageCardOptions withNull;
    withNull.status = UIKitStatus::complete;
    withNull.bottomLeftBuilder = [](QWidget *) -> QWidget * { return nullptr; };
    auto *status = qobject_cast<UIKitWebStatusIndicator *>(make(std::move(withNull))->bottomLeft());
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->status(), UIKitStatus::complete);

    WebImageCardOptions none;
    auto *empty = qobject_cast<UIKitWebStatusIndicator *>(make(std::move(none))->bottomLeft());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->sizeHint(), QSize(0, 0));
}

TEST_F(ImageCardFixture, TapsHoverAndLoading)
{
    WebImageCardOptions o;
    o.isLoading = true;
    o.headerTextConfig = UIKitWebImageCardHeaderTextConfig{QStringLiteral("CAR"), Qt::red};
    UIKitWebImageCard *card = make(std::move(o));
    EXPECT_TRUE(card->shimmer()->isLoading());
    EXPECT_NE(card->headerChip(), nullptr);
    tapCard(card->stack(), QPoint(50, 50));
    host.advance(350ms);
    EXPECT_EQ(taps, 1);
    tapCard(card->stack(), QPoint(50, 50));
    tapCard(card->stack(), QPoint(50, 50));
    host.advance(350ms);
    EXPECT_EQ(doubleTaps, 1);
    EXPECT_EQ(taps, 1);
    card->onHover(false);
    EXPECT_EQ(card->veilColor().alpha(), 0);
    card->onHover(true);
    EXPECT_EQ(card->veilColor().alpha(), 128);
}

} // namespace
