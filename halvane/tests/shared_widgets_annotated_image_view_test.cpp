#include "halvane/shared_widgets/annotated_image.h"
#include "halvane/shared_widgets/annotated_image_canvas.h"
#include "halvane/shared_widgets/network_image_loader.h"

#include "kestrum_common/annotations/box_annotation.h"
#include "kestrum_common/annotations/classification_annotation.h"
#include "kestrum_common/utils/tree_provider.h"
#include "kestrum_ui_kit/cards/network_image_cache.h"
#include "kestrum_ui_kit/theme/ui_kit_fonts.h"

#include "testing/http_test_server.h"
#include "testing/test_helpers.h"

#include <QBuffer>
#include <QLabel>
#include <QStackedLayout>

#include <gtest/gtest.h>

using testing_support::HttpResponse;

namespace halvane {
namespace {

using kestrum::common::AnnotationFields;
using kestrum::common::AnnotationPtr;
using kestrum::common::AnnotationStatus;

const QColor kPicture(20, 30, 90);

HttpResponse pngOfSize(QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(kPicture);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return HttpResponse::text(200, bytes, "image/png");
}

AnnotationPtr classificationAnnotation(const QString &value, AnnotationStatus status)
{
    AnnotationFields fields;
    fields.status = status;
    return std::make_shared<kestrum::common::Classification>(
        kestrum::common::ClassificationData(value, QStringLiteral("vehicle")), fields);
}

// A box in full-resolution pixels with classification children.
AnnotationPtr boxAnnotation(double left, double top, double width, double height,
                            std::vector<AnnotationPtr> children = {})
{
    AnnotationFields fields;
    fields.children = std::move(children);
    return std::make_shared<kestrum::common::Box>(
        kestrum::common::BoxData(top, left, width, height), fields, QStringLiteral("car"),
        std::nullopt);
}

bool isPicture(const QImage &image, int x, int y)
{
    const QColor c = image.pixelColor(x, y);
    return std::abs(c.red() - kPicture.red()) < 8 && std::abs(c.green() - kPicture.green()) < 8 &&
           std::abs(c.blue() - kPicture.blue()) < 8;
}

class AnnotatedImageViewTest : public ::testing::Test
{
protected:
    QString url(const QString &path) const { return server.url(path).toString(); }

    AnnotatedImageCanvas *waitForCanvas(AnnotatedImage &view)
    {
        EXPECT_TRUE(testing_support::waitUntil(
            [&] { return qobject_cast<AnnotatedImageCanvas *>(view.content()) != nullptr; }));
        return qobject_cast<AnnotatedImageCanvas *>(view.content());
    }

    void save(QWidget &widget, const QString &name)
    {
        const QString dir = qEnvironmentVariable("KITF_SHOTS");
        if (!dir.isEmpty()) {
            kestrum::ui_kit::UIKitFonts::ensureLoaded(); // icon glyphs, as the app has them
            widget.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
        }
    }

    testing_support::HttpTestServer server;
    kestrum::ui_kit::NetworkImageCache cache;
    NetworkImageLoader loader{cache};
};

TEST_F(AnnotatedImageViewTest, ThumbnailOfALargeItemDrawsAnnotationsScaledDown)
{
    server.route("GET", "/items/t/100x75/a.png", pngOfSize({100, 75}));
    server.route("GET", "/items/t/400x300/a.png", pngOfSize({400, 300}));
    server.route("GET", "/items/t/800x600/a.png", pngOfSize({800, 600}));
    AnnotatedImageParams params;
    params.url = url(QStringLiteral("/items/full/a.png"));
    params.thumbnailUrls = QStringList{url(QStringLiteral("/items/t/100x75/a.png")),
                                       url(QStringLiteral("/items/t/400x300/a.png")),
                                       url(QStringLiteral("/items/t/800x600/a.png"))};
    params.widgetSize = 500;
    params.originalImageSize = QSizeF(4000, 3000);
    // 2000 x 1000 at (1000, 1000) in the 4000 x 3000 original: 200 x 100 at (100, 100) on the
    // 400 x 300 thumbnail, with a stroke of 35 scaled to 3.5.
    params.annotations = {
        boxAnnotation(1000, 1000, 2000, 1000),
        classificationAnnotation(QStringLiteral("car"), AnnotationStatus::accepted)};
    AnnotatedImage view(params, nullptr, &loader);
    EXPECT_EQ(view.content()->objectName(), QStringLiteral("annotatedImageLoading"));
    save(view, QStringLiteral("annotated_image_loading"));

    AnnotatedImageCanvas *canvas = waitForCanvas(view);
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(view.bloc()->chosenUrl(), params.thumbnailUrls->at(1));
    EXPECT_FALSE(canvas->zoomed());
    EXPECT_EQ(canvas->box(), QSizeF(400, 300));
    const QImage shot = canvas->renderBox();
    EXPECT_FALSE(isPicture(shot, 200, 100)); // top side
    EXPECT_FALSE(isPicture(shot, 201, 101)); // inside the 3.5-wide line
    EXPECT_TRUE(isPicture(shot, 200, 105));  // beyond it
    EXPECT_FALSE(isPicture(shot, 300, 150)); // right side
    EXPECT_TRUE(isPicture(shot, 200, 150));  // inside, unfilled
    EXPECT_TRUE(isPicture(shot, 50, 50));    // outside
    view.resize(400, 300);
    view.show();
    save(view, QStringLiteral("annotated_image_thumbnail"));
}

TEST_F(AnnotatedImageViewTest, MissingOriginalSizeWithThumbnailsHidesAnnotationsAndReportsOnce)
{
    server.route("GET", "/items/t/400x300/a.png", pngOfSize({400, 300}));
    server.route("GET", "/items/full/a.png", pngOfSize({400, 300}));
    struct Case
    {
        const char *name;
        bool thumbnails;
        bool annotationsShown;
    } cases[] = {{"with thumbnails", true, false}, {"without thumbnails", false, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AnnotatedImageParams params;
        params.url = url(QStringLiteral("/items/full/a.png"));
        if (c.thumbnails) {
            params.thumbnailUrls = QStringList{url(QStringLiteral("/items/t/400x300/a.png"))};
        }
        params.widgetSize = 500;
        // Without an original size, annotations are drawn unscaled in picture pixels.
        params.annotations = {boxAnnotation(100, 100, 200, 100)};
        AnnotatedImage view(params, nullptr, &loader);
        AnnotatedImageCanvas *canvas = waitForCanvas(view);
        ASSERT_NE(canvas, nullptr);
        for (int i = 0; i < 3; ++i) {
            const QImage shot = canvas->renderBox();
            EXPECT_EQ(!isPicture(shot, 200, 100), c.annotationsShown);
        }
        EXPECT_EQ(canvas->missingSizeReports() > 0, !c.annotationsShown);
    }
}

TEST_F(AnnotatedImageViewTest, FocusRectangleZoomsOntoItInASquareBox)
{
    server.route("GET", "/items/t/100x75/a.png", pngOfSize({100, 75}));
    server.route("GET", "/items/full/a.png", pngOfSize({500, 400}));
    AnnotatedImageParams params;
    params.url = url(QStringLiteral("/items/full/a.png"));
    // Thumbnails are ignored while zoomed: the item itself loads.
    params.thumbnailUrls = QStringList{url(QStringLiteral("/items/t/100x75/a.png"))};
    params.widgetSize = 500;
    params.focusRect = QRectF(200, 100, 100, 50);
    params.annotations = {boxAnnotation(200, 100, 100, 50)};
    AnnotatedImage view(params, nullptr, &loader);
    AnnotatedImageCanvas *canvas = waitForCanvas(view);
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(view.bloc()->chosenUrl(), params.url);
    EXPECT_TRUE(canvas->zoomed());
    EXPECT_EQ(canvas->box(), QSizeF(500, 500));
    // m = 100, s = 4: the rectangle shows 400 x 200 centred, (50, 150) to (450, 350).
    const QImage shot = canvas->renderBox();
    EXPECT_FALSE(isPicture(shot, 250, 150)); // top side
    EXPECT_FALSE(isPicture(shot, 449, 250)); // right side
    EXPECT_TRUE(isPicture(shot, 250, 250));  // inside
    EXPECT_TRUE(isPicture(shot, 250, 120));  // picture above the rectangle
    view.resize(500, 500);
    view.show();
    save(view, QStringLiteral("annotated_image_focus"));
}

TEST_F(AnnotatedImageViewTest, OtherStatesShowTheirOwnWidgets)
{
    server.route("GET", "/broken.png", HttpResponse::text(500, "no"));
    server.route("GET", "/photo.JPG", HttpResponse::text(404, "gone"));
    struct Case
    {
        const char *name;
        QString url;
        std::optional<QSizeF> originalSize;
        QString shown;
    } cases[] = {
        {"video in the default box", QStringLiteral("http://127.0.0.1:1/clip.mp4"), std::nullopt,
         QStringLiteral("annotatedImageVideoThumbnail")},
        {"video in the original size", QStringLiteral("http://127.0.0.1:1/clip.webm"),
         QSizeF(320, 200), QStringLiteral("annotatedImageVideoThumbnail")},
        {"failed picture", url(QStringLiteral("/broken.png")), std::nullopt,
         QStringLiteral("annotatedImageError")},
        {"upper-case extension loads by itself", url(QStringLiteral("/photo.JPG")), std::nullopt,
         QStringLiteral("annotatedImageNetworkImage")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AnnotatedImageParams params;
        params.url = c.url;
        params.originalImageSize = c.originalSize;
        AnnotatedImage view(params, nullptr, &loader);
        view.show();
        ASSERT_TRUE(testing_support::waitUntil(
            [&] { return view.content() && view.content()->objectName() == c.shown; }));
        save(view, QStringLiteral("annotated_image_state_%1").arg(&c - cases));
        if (c.shown == QLatin1String("annotatedImageVideoThumbnail")) {
            EXPECT_EQ(view.content()->size(),
                      c.originalSize ? c.originalSize->toSize() : QSize(640, 480));
        } else if (c.shown == QLatin1String("annotatedImageError")) {
            EXPECT_EQ(qobject_cast<QLabel *>(view.content())->text(),
                      QStringLiteral("Error getting image."));
        } else {
            // The failed self-loading picture falls back to the broken-image mark.
            auto *stack = qobject_cast<QStackedLayout *>(view.content()->layout());
            ASSERT_NE(stack, nullptr);
            ASSERT_TRUE(testing_support::waitUntil([&] {
                return stack->currentWidget()->findChild<QWidget *>(
                           QStringLiteral("annotatedImageBrokenImage")) != nullptr;
            }));
            save(view, QStringLiteral("annotated_image_broken"));
        }
    }
}

TEST_F(AnnotatedImageViewTest, OnlyANewWidgetSizeLoadsAnotherPicture)
{
    server.route("GET", "/items/t/100x75/a.png", pngOfSize({100, 75}));
    server.route("GET", "/items/t/400x300/a.png", pngOfSize({400, 300}));
    server.route("GET", "/other/t/400x300/b.png", pngOfSize({40, 30}));
    AnnotatedImageParams params;
    params.url = url(QStringLiteral("/items/full/a.png"));
    params.thumbnailUrls = QStringList{url(QStringLiteral("/items/t/100x75/a.png")),
                                       url(QStringLiteral("/items/t/400x300/a.png"))};
    params.widgetSize = 150;
    // A provided loader is found through the parent.
    QWidget root;
    kestrum::common::provideToTree(root, &loader);
    auto *view = new AnnotatedImage(params, &root);
    ASSERT_NE(waitForCanvas(*view), nullptr);
    EXPECT_EQ(view->bloc()->chosenUrl(), params.thumbnailUrls->at(0));

    // Same size, another item: nothing is loaded, the first picture stays.
    AnnotatedImageParams other = params;
    other.url = url(QStringLiteral("/other/full/b.png"));
    other.thumbnailUrls = QStringList{url(QStringLiteral("/other/t/400x300/b.png"))};
    other.annotations = {boxAnnotation(10, 10, 20, 20)};
    other.originalImageSize = QSizeF(100, 75);
    other.annotationScale = 0.25; // a 3.5-wide line
    view->setParams(other);
    testing_support::processEvents();
    EXPECT_EQ(view->bloc()->chosenUrl(), params.thumbnailUrls->at(0));
    auto *canvas = qobject_cast<AnnotatedImageCanvas *>(view->content());
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->box(), QSizeF(100, 75));
    EXPECT_FALSE(isPicture(canvas->renderBox(), 20, 10)); // the new annotation is painted

    // More space: the larger thumbnail.
    params.widgetSize = 500;
    view->setParams(params);
    ASSERT_TRUE(testing_support::waitUntil([&] {
        auto *now = qobject_cast<AnnotatedImageCanvas *>(view->content());
        return now && now->box() == QSizeF(400, 300);
    }));
    EXPECT_EQ(view->bloc()->chosenUrl(), params.thumbnailUrls->at(1));
}

TEST(AnnotatedImageDrawn, ClassificationsAreNotDrawnAndOnlyAcceptedChildrenLabel)
{
    const std::vector<AnnotationPtr> annotations{
        classificationAnnotation(QStringLiteral("sunny"), AnnotationStatus::accepted),
        boxAnnotation(
            0, 0, 10, 10,
            {classificationAnnotation(QStringLiteral("car"), AnnotationStatus::accepted),
             classificationAnnotation(QStringLiteral("bus"), AnnotationStatus::rejected),
             classificationAnnotation(QStringLiteral("truck"), AnnotationStatus::accepted)}),
        nullptr,
    };
    const auto drawn = AnnotatedImage::drawnAnnotations(annotations, std::nullopt);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].childLabels, (QStringList{QStringLiteral("car"), QStringLiteral("truck")}));
    EXPECT_EQ(drawn[0].data.get(), &annotations[1]->data());
    EXPECT_FALSE(drawn[0].highlightMachineMade);
    EXPECT_EQ(drawn[0].defaultFillOpacity, 0);
    EXPECT_TRUE(drawn[0].color.isValid());
}

TEST_F(AnnotatedImageViewTest, PreparedDataIsDrawnUnchangedAndClosingCancelsTheQueuedLoad)
{
    server.route("GET", "/items/full/a.png", pngOfSize({500, 500}));
    AnnotationDataWithColor data;
    data.data = std::make_shared<kestrum::common::BoxData>(100, 200, 100, 50);
    data.color = QColor(255, 0, 0);
    auto *view = AnnotatedImage::fromPreparedData(url(QStringLiteral("/items/full/a.png")), {data},
                                                  QRectF(200, 100, 100, 50), {}, nullptr, &loader);
    AnnotatedImageCanvas *canvas = waitForCanvas(*view);
    ASSERT_NE(canvas, nullptr);
    const QColor top = canvas->renderBox().pixelColor(250, 150);
    EXPECT_GT(top.red(), 200);
    EXPECT_LT(top.green(), 60);
    delete view;

    // A view that goes away while its picture waits in the queue takes its request out.
    std::vector<QCoro::Task<QImage>> busy;
    for (int i = 0; i < NetworkImageLoader::kMaxRunning; ++i) {
        server.route("GET", QByteArray("/slow") + QByteArray::number(i) + ".png", [] {
            HttpResponse r = pngOfSize({2, 2});
            r.delayMs = 150;
            return r;
        }());
        busy.push_back(loader.loadImage(url(QStringLiteral("/slow%1.png").arg(i))));
    }
    AnnotatedImageParams params;
    params.url = url(QStringLiteral("/queued.png"));
    {
        AnnotatedImage waiting(params, nullptr, &loader);
        ASSERT_TRUE(testing_support::waitUntil([&] { return loader.queuedCount() == 1; }));
    }
    EXPECT_EQ(loader.queuedCount(), 0);
    ASSERT_TRUE(testing_support::waitUntil([&] { return loader.runningCount() == 0; }));
}

} // namespace
} // namespace halvane
