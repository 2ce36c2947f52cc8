#include "halvane/common/widgets/progress/hv_progress_indicator.h"

#include <QLabel>
#include <QLayout>

#include <gtest/gtest.h>

using halvane::common::HvProgressIndicator;

TEST(CommonHvProgressIndicator, SizeTextAndBackdropShapeTheLayout)
{
    HvProgressIndicator plain(32,
                              QStringLiteral("assets/rive/progress_indicator_circle_primary.riv"));
    EXPECT_EQ(plain.animation()->size(), QSize(32, 32));
    EXPECT_EQ(plain.textLabel(), nullptr);
    EXPECT_EQ(plain.layout()->contentsMargins(), QMargins(0, 0, 0, 0));

    HvProgressIndicator withText(48, QStringLiteral("a.riv"), QStringLiteral("Loading"), true);
    ASSERT_TRUE(withText.textLabel());
    EXPECT_EQ(withText.textLabel()->text(), "Loading");
    EXPECT_EQ(withText.textLabel()->palette().color(QPalette::WindowText),
              QColor::fromRgba(HvProgressIndicator::kAccent));
    EXPECT_EQ(withText.layout()->spacing(), 8);
    EXPECT_EQ(withText.layout()->contentsMargins(), QMargins(16, 12, 16, 12));
    EXPECT_EQ(withText.animation()->size(), QSize(48, 48));

    // A negative size from a caller gives an empty box, not a broken widget.
    HvProgressIndicator negative(-5, QString());
    EXPECT_EQ(negative.animation()->size(), QSize(0, 0));
}
