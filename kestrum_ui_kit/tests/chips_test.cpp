#include "kestrum_ui_kit/chips/ks_filter_chip.h"
#include "kestrum_ui_kit/chips/ui_kit_chip.h"
#include "kestrum_ui_kit/chips/ui_kit_chip_annotation.h"
#include "kestrum_ui_kit/chips/ui_kit_status_chip.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"

#include "kit_test_support.h"

#include <QFontMetricsF>

using namespace kestrum::ui_kit;
using namespace kit_test;

TEST(Chip, ColoursByFillOutlineAndBorder)
{
    KitWindow host;
    const QColor red = QColor::fromRgba(0xFFD93636);
    QColor halfCard = UIKitColor::getAppCardColor(host.window.get());
    halfCard.setAlpha(128);

    UIKitChipOptions filled;
    filled.text = QStringLiteral("Tag");
    filled.color = red;
    filled.showBorder = true;
    UIKitChip filledChip(filled, host.window.get());
    EXPECT_EQ(filledChip.contentColor(), QColor(Qt::white));
    EXPECT_EQ(filledChip.fillColor(), red);
    EXPECT_EQ(filledChip.borderColor().alpha(), 0) << "coloured, not outlined: transparent border";

    UIKitChipOptions plain;
    plain.text = QStringLiteral("Tag");
    UIKitChip plainChip(plain, host.window.get());
    EXPECT_EQ(plainChip.contentColor(), UIKitColor::getTextColor(host.window.get()));
    EXPECT_EQ(plainChip.fillColor(), halfCard);

    UIKitChipOptions outlined = filled;
    outlined.outlined = true;
    UIKitChip outlinedChip(outlined, host.window.get());
    EXPECT_EQ(outlinedChip.contentColor(), red);
    EXPECT_EQ(outlinedChip.fillColor(), halfCard);
    EXPECT_EQ(outlinedChip.borderColor(), red);
}

TEST(Chip, LongLabelIsElidedInsideMaxWidthAndKeepsTheGlyphSpace)
{
    KitWindow host;
    UIKitChipOptions options;
    options.text = QStringLiteral("A very long chip label that cannot fit in a narrow chip");
    options.icon = UIKitIcon::solid(0xF02B);
    options.maxWidth = 90;
    auto *chip = new UIKitChip(options, host.window.get());
    chip->resize(chip->sizeHint());
    EXPECT_LE(chip->width(), 90);
    EXPECT_TRUE(chip->shownText().endsWith(QChar(0x2026)));
    const double available = chip->width() - 8 - UIKitChip::kGlyphSpace - 12;
    EXPECT_LE(QFontMetricsF(UIKitTheme::ksLabelThin().font).horizontalAdvance(chip->shownText()),
              available + 0.5);
}

TEST(ChipAnnotation, TextColourByLuminance)
{
    EXPECT_EQ(UIKitChipAnnotation::textColorOn(QColor::fromRgba(0xFFFFFF00)), QColor(Qt::black));
    EXPECT_EQ(UIKitChipAnnotation::textColorOn(QColor::fromRgba(0xFF0000FF)), QColor(Qt::white));
    EXPECT_EQ(UIKitChipAnnotation::textColorOn(Qt::white), QColor(Qt::black));
}

TEST(FilterChip, LooksByStateAndReportsTheInverse)
{
    KitWindow host(true);
    std::vector<bool> wanted;
    auto *chip = new KsFilterChip(
        QStringLiteral("Open"), true, [&](bool value) { wanted.push_back(value); },
        host.window.get());
    chip->show();
    enter(chip);
    EXPECT_TRUE(chip->isHovered());
    EXPECT_EQ(chip->fillColor(), QColor::fromRgba(0xFF390F4C)) << "selected wins over hover";
    EXPECT_EQ(chip->labelColor(), QColor::fromRgba(0xFFD291F1));
    press(chip);
    release(chip);
    EXPECT_EQ(wanted, std::vector<bool>{false});
    chip->setSelected(false);
    EXPECT_EQ(chip->borderColor(), QColor::fromRgba(0xFF676B73));
    leave(chip);
    EXPECT_EQ(chip->fillColor().alpha(), 0);
    EXPECT_EQ(chip->borderColor(), QColor::fromRgba(0xFF41454D));
}

TEST(StatusChip, CustomLabelKeepsTheTypeDot)
{
    KitWindow host;
    UIKitStatusChip chip(UIKitStatusChipType::error, QStringLiteral("Broken"), std::nullopt,
                         host.window.get());
    EXPECT_EQ(chip.label(), QStringLiteral("Broken"));
    EXPECT_EQ(chip.dotColor(), QColor::fromRgba(0xFFD93636));
    EXPECT_EQ(UIKitStatusChip::defaultLabel(UIKitStatusChipType::warning),
              QStringLiteral("Warning"));
    EXPECT_EQ(chip.fillColor(), QColor::fromRgba(0xFFE6E8ED));
}
