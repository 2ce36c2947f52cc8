#include "halvane/shared_widgets/image_loader.h"
#include "kestrum_common/painting/image_with_color_transformation_painter.h"

#include "kestrum_ui_kit/cards/network_image_cache.h"

#include "testing/http_test_server.h"
#include "testing/test_helpers.h"

#include <QBuffer>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

using testing_support::HttpResponse;

namespace halvane {
namespace {

using kestrum::common::ImageWithColorTransformationPainter;

HttpResponse pngOfColor(QColor color)
{
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return HttpResponse::text(200, bytes, "image/png");
}

TEST(ImageLoaderTest, ReadyErrorRetryAndEqualSources)
{
    testing_support::HttpTestServer server;
    server.route("GET", "/a.png", pngOfColor(Qt::red));
    kestrum::ui_kit::NetworkImageCache cache;
    std::vector<ImageLoadState> states;
    ImageLoader loader(
        cache, {server.url(QStringLiteral("/a.png")), 1.0},
        [](QWidget *parent, const QImage &image) {
            auto *label = new QLabel(QStringLiteral("%1").arg(image.width()), parent);
            label->setObjectName(QStringLiteral("ready"));
            return label;
        },
        [&states](ImageLoadState s, const std::optional<QImage> &image) {
            states.push_back(s);
            EXPECT_EQ(image.has_value(), s == ImageLoadState::ready);
        });
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return loader.state() == ImageLoadState::ready; }));
    testing_support::processEvents();
    ASSERT_NE(loader.findChild<QLabel *>(QStringLiteral("ready")), nullptr);
    EXPECT_EQ(states.front(), ImageLoadState::loading);

    // An equal source (same URL and scale) neither reloads nor flickers.
    const int loads = loader.loadsStarted();
    loader.setSource({server.url(QStringLiteral("/a.png")), 1.0});
    EXPECT_EQ(loader.loadsStarted(), loads);
    EXPECT_EQ(loader.state(), ImageLoadState::ready);

    // A failing source offers "Try again"; retrying after the server recovers succeeds.
    server.route("GET", "/b.png", pngOfColor(Qt::blue));
    server.enqueue(HttpResponse::text(500, "no")); // the first answer only
    loader.setSource({server.url(QStringLiteral("/b.png")), 1.0});
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return loader.state() == ImageLoadState::error; }));
    testing_support::processEvents();
    auto *retry = loader.findChild<QPushButton *>(QStringLiteral("imageLoaderRetry"));
    ASSERT_NE(retry, nullptr);
    EXPECT_EQ(retry->text(), QStringLiteral("Try again"));
    retry->click();
    ASSERT_TRUE(
        testing_support::waitUntil([&] { return loader.state() == ImageLoadState::ready; }));
}

TEST(ColorTransformPainter, MatrixOrProgram)
{
    QImage image(2, 2, QImage::Format_ARGB32);
    image.fill(QColor(100, 100, 100));
    kestrum::common::ImageColorTransformationCubitState brighter;
    brighter.brightness = 0.1;

    const auto paint = [](const ImageWithColorTransformationPainter &painter) {
        QImage canvas(2, 2, QImage::Format_ARGB32);
        canvas.fill(Qt::black);
        QPainter p(&canvas);
        painter.paint(p);
        p.end();
        return canvas.pixelColor(0, 0);
    };

    ImageWithColorTransformationPainter linear{image, brighter.rowMajorMatrix()};
    linear.brightness = 0.1;
    linear.shader = kestrum::common::ImageColorTransformShader::load();
    EXPECT_FALSE(linear.usesProgram()); // gamma 1, no shadows or highlights: never the program
    EXPECT_EQ(paint(linear), QColor(126, 126, 126));

    ImageWithColorTransformationPainter gammaNoProgram = linear;
    gammaNoProgram.gamma = 1.2;
    gammaNoProgram.shader = nullptr;
    EXPECT_FALSE(gammaNoProgram.usesProgram());
    EXPECT_EQ(paint(gammaNoProgram), QColor(126, 126, 126)); // the matrix alone

    ImageWithColorTransformationPainter gamma = gammaNoProgram;
    gamma.shader = kestrum::common::ImageColorTransformShader::load();
    EXPECT_TRUE(gamma.usesProgram());
    EXPECT_LT(paint(gamma).red(), 126); // gamma above 1 darkens the brightened grey

    EXPECT_FALSE(linear.shouldRepaint(linear));
    EXPECT_TRUE(gamma.shouldRepaint(gammaNoProgram));
    ImageWithColorTransformationPainter other = linear;
    other.image = image.copy();
    EXPECT_TRUE(other.shouldRepaint(linear));
}

} // namespace
} // namespace halvane
