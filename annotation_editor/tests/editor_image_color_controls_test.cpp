#include "annotation_editor/editor/widgets/colors/image_color_controls.h"

#include "kestrum_common/utils/image_color_transformation_cubit.h"
#include "testing/test_helpers.h"

#include <QPushButton>
#include <QSlider>
#include <QToolButton>

#include <gtest/gtest.h>

namespace annotation_editor {
namespace {

QStringList enabledColorResets(const QWidget &panel)
{
    QStringList enabled;
    for (const auto &row : ImageBrightnessAndContrastControls::sliderRows()) {
        const auto *reset =
            panel.findChild<QToolButton *>(QStringLiteral("hv-image-color-reset-") + row.label);
        if (reset && reset->isEnabled())
            enabled << row.label;
    }
    return enabled;
}

TEST(ImageColorControls, ResetButtonsFollowTheDistanceFromTheDefaults)
{
    kestrum::common::ImageColorTransformationCubit cubit;
    ImageBrightnessAndContrastControls panel(cubit);
    EXPECT_TRUE(enabledColorResets(panel).isEmpty());

    // 0.0005 away still counts as the default.
    cubit.setBrightness(0.0005);
    testing_support::processEvents();
    EXPECT_TRUE(enabledColorResets(panel).isEmpty());

    panel.findChild<QPushButton *>("hv-image-color-preset-Low Light")->click();
    testing_support::processEvents();
    EXPECT_DOUBLE_EQ(cubit.state().gamma, 0.5);
    EXPECT_EQ(enabledColorResets(panel), (QStringList{"Brightness", "Contrast", "Gamma",
                                                      "Saturation", "Exposure", "Shadows"}));

    panel.findChild<QToolButton *>("hv-image-color-reset-Gamma")->click();
    testing_support::processEvents();
    EXPECT_DOUBLE_EQ(cubit.state().gamma, 1.0);

    panel.findChild<QPushButton *>("hv-image-color-preset-Default")->click();
    testing_support::processEvents();
    EXPECT_TRUE(enabledColorResets(panel).isEmpty());
}

TEST(ImageColorControls, MovingASliderSetsItsValueAndTwoPanelsStayInStep)
{
    kestrum::common::ImageColorTransformationCubit cubit;
    ImageBrightnessAndContrastControls first(cubit);
    ImageBrightnessAndContrastControls second(cubit);
    auto *gamma = first.findChild<QSlider *>("hv-image-color-slider-Gamma");
    ASSERT_NE(gamma, nullptr);
    gamma->setValue(gamma->maximum());
    testing_support::processEvents();
    EXPECT_DOUBLE_EQ(cubit.state().gamma, 3.0);
    EXPECT_EQ(second.findChild<QSlider *>("hv-image-color-slider-Gamma")->value(),
              gamma->maximum());
    EXPECT_EQ(enabledColorResets(second), QStringList{"Gamma"});
}

} // namespace
} // namespace annotation_editor
