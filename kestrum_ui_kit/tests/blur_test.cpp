#include "kit_test_support.h"

#include "kestrum_ui_kit/buttons/ui_kit_push_button.h"
#include "kestrum_ui_kit/effects/ui_kit_blur.h"

#include <QPainter>

#include <cmath>

using namespace kestrum::ui_kit;
using namespace kit_test;

namespace {

class Stripes final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        for (int x = 0; x < width(); x += 4)
            painter.fillRect(QRect(x, 0, 2, height()), Qt::red);
        for (int x = 2; x < width(); x += 4)
            painter.fillRect(QRect(x, 0, 2, height()), Qt::blue);
    }
};

TEST(Blur, GaussianSpreadsAPointAndKeepsItsEnergy)
{
    QImage image(41, 41, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    image.setPixel(20, 20, qRgb(255, 255, 255));
    EXPECT_EQ(UIKitBlur::gaussianBlur(image, 0.0), image);
    EXPECT_EQ(UIKitBlur::gaussianBlur(image, std::nan("")), image);
    const QImage blurred = UIKitBlur::gaussianBlur(image, 3.0);
    double sum = 0;
    for (int y = 0; y < 41; ++y)
        for (int x = 0; x < 41; ++x)
            sum += qRed(blurred.pixel(x, y));
    EXPECT_NEAR(sum, 255.0, 40.0); // 8-bit rounding drops the faintest tails
    EXPECT_GT(qRed(blurred.pixel(23, 20)), 0);
    EXPECT_LT(qRed(blurred.pixel(20, 20)), 40);
}

TEST(Blur, TransparentPushButtonIsFrostedGlass)
{
    KitWindow host(false, QSize(300, 200));
    auto *stripes = new Stripes(host.window.get());
    stripes->setGeometry(host.window->rect());
    stripes->show();
    PushButtonStyle glass;
    glass.color = Qt::transparent;
    glass.width = 120;
    glass.height = 48;
    auto *button = new UIKitPushButton(host.window.get(), glass);
    button->move(90, 70);
    button->show();
    const QImage image = host.grab();
    const QRgb inside = pixelOf(image, button, QPoint(60, 24));
    EXPECT_GT(qRed(inside), 80);
    EXPECT_GT(qBlue(inside), 80);
    const QRgb outside = image.pixel(20, 20);
    EXPECT_TRUE(qRed(outside) == 255 || qBlue(outside) == 255)
        << "the blur stays inside the button";
}

} // namespace
