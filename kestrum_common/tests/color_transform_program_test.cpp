#include "kestrum_common/utils/image_color_transform_shader.h"

#include <QImage>

#include <gtest/gtest.h>

namespace kestrum::common {
namespace {

QImage pixel(QColor color)
{
    QImage image(1, 1, QImage::Format_ARGB32);
    image.setPixelColor(0, 0, color);
    return image;
}

QColor adjusted(QColor color, const ImageColorTransformationCubitState &s)
{
    const auto fragment = ImageColorTransformShader::load()->create(
        pixel(color), QSize(1, 1), s.brightness, s.contrast, s.exposure, s.gamma, s.highlights,
        s.saturation, s.shadows);
    return fragment.render().pixelColor(0, 0);
}

TEST(ColorTransformProgram, UniformsInTheirFixedOrder)
{
    const auto fragment = ImageColorTransformShader::load()->create(
        pixel(Qt::red), QSize(640, 480), 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7);
    EXPECT_FLOAT_EQ(fragment.uniform(ColorTransformUniform::imageWidth), 640);
    EXPECT_FLOAT_EQ(fragment.uniform(ColorTransformUniform::imageHeight), 480);
    EXPECT_FLOAT_EQ(fragment.uniform(ColorTransformUniform::brightness), 0.1f);
    EXPECT_FLOAT_EQ(fragment.uniform(ColorTransformUniform::contrast), 0.2f);
    EXPECT_FLOAT_EQ(fragment.uniform(ColorTransformUniform::exposure), 0.3f);
    EXPECT_FLOAT_EQ(fragment.uniform(ColorTransformUniform::gamma), 0.4f);
    EXPECT_FLOAT_EQ(fragment.uniform(ColorTransformUniform::highlights), 0.5f);
    EXPECT_FLOAT_EQ(fragment.uniform(ColorTransformUniform::saturation), 0.6f);
    EXPECT_FLOAT_EQ(fragment.uniform(ColorTransformUniform::shadows), 0.7f);
    EXPECT_EQ(ImageColorTransformShader::load(), ImageColorTransformShader::load());
}

TEST(ColorTransformProgram, MatrixPassOnGreyAndSaturatedPixels)
{
    ImageColorTransformationCubitState brighter;
    brighter.brightness = 0.1;
    EXPECT_EQ(
        applyColorMatrix(pixel(QColor(100, 100, 100)), brighter.rowMajorMatrix()).pixelColor(0, 0),
        QColor(126, 126, 126)); // + 25.5, rounded

    ImageColorTransformationCubitState grey;
    grey.saturation = -1;
    // A grey pixel stays grey under any saturation; a pure red becomes its luminance.
    EXPECT_EQ(applyColorMatrix(pixel(QColor(90, 90, 90)), grey.rowMajorMatrix()).pixelColor(0, 0),
              QColor(90, 90, 90));
    EXPECT_EQ(applyColorMatrix(pixel(QColor(255, 0, 0)), grey.rowMajorMatrix()).pixelColor(0, 0),
              QColor(54, 54, 54)); // 0.2126 * 255

    ImageColorTransformationCubitState contrast;
    contrast.contrast = 1; // k = 2: values run out of range and are clamped
    EXPECT_EQ(
        applyColorMatrix(pixel(QColor(250, 5, 128)), contrast.rowMajorMatrix()).pixelColor(0, 0),
        QColor(255, 0, 129));
}

TEST(ColorTransformProgram, NonLinearAdjustments)
{
    ImageColorTransformationCubitState neutral;
    EXPECT_EQ(adjusted(QColor(10, 128, 240), neutral), QColor(10, 128, 240));
    EXPECT_FALSE(needsColorTransformProgram(neutral));

    struct Case
    {
        const char *name;
        double gamma, shadows, highlights;
        bool brighterMidtone;
    } cases[] = {
        {"gamma below 1 brightens", 0.5, 0, 0, true},
        {"gamma above 1 darkens", 2.0, 0, 0, false},
        {"shadows lift", 1, 0.7, 0, true},
        {"negative shadows deepen", 1, -0.7, 0, false},
        {"highlights brighten", 1, 0, 0.5, true},
        {"negative highlights dim", 1, 0, -0.5, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ImageColorTransformationCubitState s;
        s.gamma = c.gamma;
        s.shadows = c.shadows;
        s.highlights = c.highlights;
        EXPECT_TRUE(needsColorTransformProgram(s));
        const QColor mid = adjusted(QColor(100, 100, 100), s);
        EXPECT_EQ(mid.red(), mid.green()); // grey stays grey
        EXPECT_EQ(mid.green(), mid.blue());
        EXPECT_EQ(mid.red() > 100, c.brighterMidtone);
        EXPECT_EQ(adjusted(Qt::black, s), QColor(Qt::black));
        EXPECT_EQ(adjusted(Qt::white, s), QColor(Qt::white));
    }
}

TEST(ColorTransformProgram, UnusableGammaLeavesTheImageAlone)
{
    for (const double gamma : {0.0, -1.0, std::nan("")}) {
        ImageColorTransformationCubitState s;
        s.gamma = gamma;
        EXPECT_EQ(adjusted(QColor(100, 150, 200), s), QColor(100, 150, 200));
    }
}

TEST(ColorTransformProgram, PaintFillsTheImageRectangle)
{
    QImage source(4, 2, QImage::Format_ARGB32);
    source.fill(QColor(100, 100, 100));
    const auto fragment =
        ImageColorTransformShader::load()->create(source, source.size(), 0.1, 0, 0, 1, 0, 0, 0);
    QImage canvas(6, 4, QImage::Format_ARGB32);
    canvas.fill(Qt::black);
    QPainter painter(&canvas);
    fragment.paint(painter);
    painter.end();
    EXPECT_EQ(canvas.pixelColor(3, 1), QColor(126, 126, 126));
    EXPECT_EQ(canvas.pixelColor(5, 3), QColor(Qt::black));
}

} // namespace
} // namespace kestrum::common
