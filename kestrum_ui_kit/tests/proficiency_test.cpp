// The proficiency tiers, cards and page.
#include "kit_test_support.h"

#include "kestrum_ui_kit/chips/ui_kit_chip.h"
#include "kestrum_ui_kit/decorations/ui_kit_confetti.h"
#include "kestrum_ui_kit/headers/ui_kit_mobile_header.h"
#include "kestrum_ui_kit/icons/font_awesome_catalog.h"
#include "kestrum_ui_kit/proficiency/ui_kit_proficiency_card.h"
#include "kestrum_ui_kit/proficiency/ui_kit_proficiency_page.h"

#include <QLabel>
#include <QTest>

#include <limits>

using namespace kestrum::ui_kit;
using namespace kit_test;

namespace {

const QString kDescription = QStringLiteral(
    "Proficiency is a simple way to measure your ability with a tasks. Each tier is based on "
    "accuracy, experience, and speed.");

// A proficiency page for a tier index, shown at phone size.
struct ProficiencyPageFixture
{
    KitWindow host;
    int backs = 0;
    UIKitProficiencyPage *page = nullptr;

    explicit ProficiencyPageFixture(int index, bool dark = false) : host(dark, QSize(400, 1100))
    {
        page = new UIKitProficiencyPage({QStringLiteral("Proficiency"), kDescription,
                                         metalicTiers(), index, [this] { ++backs; }},
                                        host.window.get());
        page->setGeometry(host.window->rect());
        page->show();
        QApplication::processEvents();
    }

    [[nodiscard]] std::vector<int> outlined() const
    {
        std::vector<int> indexes;
        for (int i = 0; i < page->cards().size(); ++i)
            if (page->cards()[i]->borderColor() == metalicTiers()[i].color)
                indexes.push_back(i);
        return indexes;
    }

    [[nodiscard]] std::vector<int> chips() const
    {
        std::vector<int> indexes;
        for (int i = 0; i < page->cards().size(); ++i)
            if (page->cards()[i]->chip())
                indexes.push_back(i);
        return indexes;
    }
};

} // namespace

TEST(Proficiency, ApprovalRatesReachTheirTier)
{
    struct Case
    {
        double rate;
        int index;
    };
    const Case cases[] = {
        {100, 0},
        {95, 0},
        {94.99, 1},
        {85, 1},
        {84.9, 2},
        {75, 2},
        {74.99, 3},
        {50, 3},
        {0, 3},
        {-5, 3},
        {std::numeric_limits<double>::quiet_NaN(), 3},
        {std::numeric_limits<double>::infinity(), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rate);
        EXPECT_EQ(proficiencyTierIndex(c.rate), c.index);
    }
    const auto &tiers = metalicTiers();
    ASSERT_EQ(tiers.size(), 4u);
    EXPECT_EQ(tiers[0].name, QStringLiteral("Platinum"));
    EXPECT_EQ(tiers[0].color.rgba(), 0xFFD291F1u);
    EXPECT_EQ(tiers[3].name, QStringLiteral("Bronze"));
    EXPECT_TRUE(tiers[3].description.isEmpty());
    for (const Proficiency &tier : tiers) {
        ASSERT_EQ(tier.stats.size(), 1u);
        EXPECT_EQ(tier.stats[0].label, QStringLiteral("approval"));
        EXPECT_EQ(tier.stats[0].icon, UIKitIcon::solid(0xF336));
        EXPECT_EQ(tier.icon, UIKitIcon::light(0xE5D2));
    }
    EXPECT_EQ(tiers[1].stats[0].value, QStringLiteral(">85%"));
}

TEST(Proficiency, TierGlyphsAreDrawnFromTheInstalledFont)
{
    const FontAwesomeCatalog &catalog = FontAwesomeCatalog::instance();
    for (const UIKitIcon icon :
         {metalicTiers()[0].icon, metalicTiers()[0].stats[0].icon, UIKitIcon::solid(0xF02B)}) {
        SCOPED_TRACE(int(icon.codePoint));
        const UIKitIcon shown = proficiencyShownGlyph(icon);
        EXPECT_TRUE(catalog.hasGlyph(shown.face, shown.codePoint));
        if (catalog.hasGlyph(icon.face, icon.codePoint)) {
            EXPECT_EQ(shown, icon);
        }
    }
}

TEST(Proficiency, TheUsersTierAloneIsOutlinedAndMarked)
{
    struct Case
    {
        int index;
        std::vector<int> marked;
        bool confetti;
    };
    const Case cases[] = {
        {0, {0}, true}, {1, {1}, false}, {3, {3}, false}, {-1, {}, false}, {4, {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        ProficiencyPageFixture f(c.index);
        ASSERT_EQ(f.page->cards().size(), 4);
        EXPECT_EQ(f.outlined(), c.marked);
        EXPECT_EQ(f.chips(), c.marked);
        for (int i : c.marked)
            EXPECT_EQ(f.page->cards()[i]->chip()->shownText(), QStringLiteral("YOU'RE HERE"));
        EXPECT_EQ(f.page->confetti() != nullptr, c.confetti);
        if (c.confetti) {
            f.host.advance(400ms);
            EXPECT_TRUE(f.page->confetti()->isPlaying());
        }
    }
}

TEST(Proficiency, BronzeCardKeepsAnEmptyDescriptionLineAndItsChip)
{
    ProficiencyPageFixture f(3);
    UIKitProficiencyCard *bronze = f.page->cards()[3];
    auto *description =
        bronze->findChild<QLabel *>(QStringLiteral("hv-proficiency-card-description"));
    ASSERT_NE(description, nullptr);
    EXPECT_TRUE(description->text().isEmpty());
    ASSERT_NE(bronze->chip(), nullptr);
    EXPECT_TRUE(bronze->chip()->isVisible());
    EXPECT_EQ(bronze->chip()->fillColor().rgba(), 0xFFB24E2Du);
    EXPECT_EQ(bronze->chip()->contentColor(), QColor(Qt::black));
}

TEST(Proficiency, CardsAreTwoHundredHighWithFiguresInThirds)
{
    ProficiencyPageFixture f(2, true);
    for (UIKitProficiencyCard *card : f.page->cards()) {
        SCOPED_TRACE(card->proficiency().name.toStdString());
        EXPECT_EQ(card->frameRect().height(), 200);
        EXPECT_EQ(card->height(), 200 + 16);
        // The page is the screen: the list pads 16, so the card is 400 - 32 wide and each
        // figure box (400 - 64) / 3.
        EXPECT_EQ(card->width(), 400 - 32);
        ASSERT_EQ(card->statBoxes().size(), 1);
        EXPECT_EQ(card->statBoxes()[0]->size(), QSize((400 - 64) / 3, 78));
        // The figure box is centred in the card.
        const int centre =
            card->statBoxes()[0]->mapTo(card, card->statBoxes()[0]->rect().center()).x();
        EXPECT_LE(std::abs(centre - card->width() / 2), 1);
    }
    // Not current: the web border colour of the mode.
    EXPECT_EQ(f.page->cards()[0]->borderColor().rgba(), 0xFF2A2A2Au);
    EXPECT_EQ(f.page->cards()[2]->borderColor().rgba(), 0xFFE6E8EDu);
    // The head band shows the tier colour at its top-left corner (inside the rounded border).
    const QImage shot = f.host.grab();
    EXPECT_TRUE(near(pixelOf(shot, f.page->cards()[1], QPoint(6, 6)), 0xFFF7B100, 24));
}

TEST(Proficiency, BackButtonClosesThePageAtEveryTier)
{
    // At the top tier the confetti lies over the page; the back button must still take clicks.
    for (const int index : {0, 2}) {
        SCOPED_TRACE(index);
        ProficiencyPageFixture f(index);
        f.host.advance(400ms);
        if (index == 0) {
            ASSERT_TRUE(f.page->confetti()->isPlaying());
        }
        QWidget *back = f.page->header()->leading();
        ASSERT_NE(back, nullptr);
        const QPoint at = back->mapTo(f.host.window.get(), back->rect().center());
        QTest::mouseClick(f.host.window->windowHandle(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
        EXPECT_EQ(f.backs, 1);
    }
}
