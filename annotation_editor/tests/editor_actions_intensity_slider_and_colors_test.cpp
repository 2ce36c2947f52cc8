// The heat-range slider's value and colour rules, and the provider of the image editor's
// colour adjustments.

#include "annotation_editor/editor_3d/visualization/lidar_intensity_range.h"
#include "annotation_editor/editor_actions/image_color_transformation_cubit_provider.h"
#include "annotation_editor/editor_actions/intensity_heat_range_slider_rules.h"

#include "kestrum_common/utils/image_color_transformation_cubit.h"
#include "kestrum_common/utils/tree_provider.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

namespace slider = annotation_editor::intensity_heat_range_slider;
using annotation_editor::ImageColorTransformationCubitProvider;
using annotation_editor::LidarIntensityRange;
using kestrum::common::ImageColorTransformationCubit;

TEST(IntensityHeatRangeSlider, LowestFifthOfIntensitiesTakesTheLeftHalf)
{
    struct Case
    {
        const char *name;
        double fraction;
        double position;
    };
    const Case cases[] = {
        {"zero", 0, 0},
        {"a tenth", 0.1, 0.25},
        {"intensity 51", 51.0 / 255, 0.5},
        {"above the knee", 0.36, 0.6},
        {"full", 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(slider::sliderPositionFromIntensityFraction(c.fraction), c.position, 1e-12);
        EXPECT_NEAR(slider::intensityFractionFromSliderPosition(c.position), c.fraction, 1e-12);
    }
    EXPECT_NEAR(slider::intensityFractionFromSliderPosition(0.5) * 255, 51, 1e-9);
}

TEST(IntensityHeatRangeSlider, ThumbsAndActiveSegmentsTakeTheirRangeColours)
{
    LidarIntensityRange low{{0, 0, 1, 1}, {0, 1, 0, 1}, 0, 8, 50, 50};
    LidarIntensityRange high{{1, 1, 0, 1}, {1, 0, 0, 1}, 34, 255, 50, 50};
    const std::vector<LidarIntensityRange> ranges{low, high};
    const QColor border(0xFFDDDDDD);

    EXPECT_EQ(slider::thumbColor(ranges, 0), QColor(0, 0, 255));
    EXPECT_EQ(slider::thumbColor(ranges, 1), QColor(0, 255, 0));
    EXPECT_EQ(slider::thumbColor(ranges, 2), QColor(255, 255, 0));
    EXPECT_EQ(slider::thumbColor(ranges, 3), QColor(255, 0, 0));
    EXPECT_FALSE(slider::thumbColor(ranges, 4).isValid());

    struct Case
    {
        int segment;
        QColor expected;
    };
    const Case cases[] = {{0, border}, {1, low.middleColor()},
                          {2, border}, {3, high.middleColor()},
                          {4, border}, {5, border}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.segment);
        EXPECT_EQ(slider::trackSegmentColor(ranges, c.segment, border), c.expected);
    }
    EXPECT_EQ(slider::kThumbRadius, 6);
}

TEST(ImageColorTransformationCubitProvider, SharesTheOneAboveElseOwnsItsOwn)
{
    auto *ownCanvas = new QLabel;
    auto own = std::make_unique<ImageColorTransformationCubitProvider>(ownCanvas);
    EXPECT_TRUE(own->ownsCubit());
    EXPECT_EQ(kestrum::common::findProvided<ImageColorTransformationCubit>(ownCanvas),
              &own->cubit());
    bool goneWithProvider = false;
    QObject::connect(&own->cubit(), &QObject::destroyed,
                     [&goneWithProvider] { goneWithProvider = true; });
    own.reset();
    EXPECT_TRUE(goneWithProvider);

    QWidget page;
    ImageColorTransformationCubit above;
    kestrum::common::provideToTree<ImageColorTransformationCubit>(page, &above);
    auto *canvas = new QLabel;
    auto *shared = new ImageColorTransformationCubitProvider(canvas, &page);
    EXPECT_FALSE(shared->ownsCubit());
    EXPECT_EQ(&shared->cubit(), &above);
    EXPECT_EQ(kestrum::common::findProvided<ImageColorTransformationCubit>(canvas), &above);
    delete shared;
    EXPECT_FALSE(above.isClosed());
}

} // namespace
