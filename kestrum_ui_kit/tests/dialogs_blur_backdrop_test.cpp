// Frosted glass shows only what lies behind it: never its own content, nor what lies above it.
#include "kit_test_support.h"

#include "kestrum_ui_kit/buttons/ui_kit_push_button.h"
#include "kestrum_ui_kit/dialogs/my_dialog.h"
#include "kestrum_ui_kit/dialogs/ui_kit_web_modal_box.h"
#include "kestrum_ui_kit/effects/ui_kit_blur.h"

#include <QPainter>

using namespace kestrum::ui_kit;
using namespace kit_test;

namespace {

class Solid final : public QWidget
{
public:
    Solid(QColor color, QWidget *parent) : QWidget(parent), m_color(color) {}

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), m_color); }

private:
    QColor m_color;
};

// A frosted surface that paints nothing but its blurred backdrop.
class Glass final : public QWidget
{
public:
    using QWidget::QWidget;
    bool painted = false;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painted = UIKitBlur::paintBackdrop(painter, this, QRectF(rect()), 6, 0);
    }
};

// Counts the warnings Qt prints while it is installed.
struct WarningCounter
{
    static inline int recursiveRepaints = 0;
    QtMessageHandler previous;

    WarningCounter()
    {
        recursiveRepaints = 0;
        previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &, const QString &message) {
                if (message.contains(QStringLiteral("Recursive repaint")))
                    ++recursiveRepaints;
            });
    }
    ~WarningCounter() { qInstallMessageHandler(previous); }
};

} // namespace

// Window 400 × 300: a blue panel on its left (x < 150); over it a transparent container at
// (50, 50) holding the glass at (25, 50) 200 × 100 (so the glass spans window x 75..275 and y
// 100..200), a red square inside the glass at its centre, and an orange sibling of the glass
// stacked above it over the glass's right end.
TEST(BlurBackdrop, BackdropHoldsWhatIsBehindAndNothingOfItselfOrAbove)
{
    KitWindow host(false, QSize(400, 300));
    auto *panel = new Solid(QColor(Qt::blue), host.window.get());
    panel->setGeometry(0, 0, 150, 300);
    auto *container = new QWidget(host.window.get());
    container->setGeometry(50, 50, 300, 200);
    auto *glass = new Glass(container);
    glass->setGeometry(25, 50, 200, 100);
    (new Solid(QColor(Qt::red), glass))->setGeometry(90, 40, 20, 20);
    (new Solid(QColor(0xFF, 0x8C, 0x00), container))->setGeometry(185, 50, 60, 100);
    for (QWidget *child : host.window->findChildren<QWidget *>())
        child->show();
    QApplication::processEvents();

    WarningCounter warnings;
    const QImage image = host.grab();
    EXPECT_TRUE(glass->painted);
    EXPECT_EQ(WarningCounter::recursiveRepaints, 0);

    const QRgb background = image.pixel(390, 290);
    struct Probe
    {
        const char *what;
        QPoint inGlass;
        QRgb expected;
    };
    const Probe probes[] = {
        {"4 px above the glass's own red child", {100, 36}, background},
        {"5 px left of the orange sibling above the glass", {155, 50}, background},
        {"over the blue panel behind the glass's container", {20, 50}, qRgb(0, 0, 255)},
    };
    for (const Probe &p : probes) {
        SCOPED_TRACE(p.what);
        const QRgb seen = pixelOf(image, glass, p.inGlass);
        EXPECT_TRUE(near(seen, p.expected, 8)) << std::hex << seen << " expected " << p.expected;
    }
}

// The kit's frosted modal box (a graphics effect draws it) over a plain window: its content's
// red square must not glow through the glass around it.
TEST(BlurBackdrop, FrostedModalBoxDoesNotBlurItsOwnContent)
{
    KitWindow host(false, QSize(400, 300));
    auto *content = new QWidget;
    (new Solid(QColor(Qt::red), content))->setGeometry(90, 40, 20, 20);
    UIKitWebModalBoxOptions options;
    options.backgroundColor = QColor(Qt::transparent);
    options.bordered = false;
    options.animationStyle = UIKitWebModalBoxAnimationStyle::none;
    auto *box = new UIKitWebModalBox(content, options, host.window.get());
    box->setGeometry(100, 100, 200, 100);
    box->show();
    QApplication::processEvents();

    WarningCounter warnings;
    const QImage image = host.grab();
    EXPECT_EQ(WarningCounter::recursiveRepaints, 0);
    const QRgb background = image.pixel(390, 290);
    const QRgb seen = pixelOf(image, content, QPoint(100, 36));
    EXPECT_TRUE(near(seen, background, 8)) << std::hex << seen << " expected " << background;
}

// Glass on glass: a transparent push button on the frosted dialog's opaque surface shows that
// surface through its own glass, not the page behind the dialog.
TEST(BlurBackdrop, GlassButtonOnAFrostedDialogShowsTheDialogsSurface)
{
    KitWindow host(false, QSize(400, 300));
    auto *page = new Solid(QColor(Qt::red), host.window.get());
    page->setGeometry(host.window->rect());
    page->show();
    auto *content = new QWidget;
    content->setFixedSize(200, 100);
    PushButtonStyle glass;
    glass.color = Qt::transparent;
    glass.width = 160;
    glass.height = 48;
    auto *button = new UIKitPushButton(content, glass);
    button->move(20, 26);
    const QRgb surface = 0xFF1E1E1E;
    auto *dialog = new MyDialog(content, QColor::fromRgba(surface), host.window.get());
    dialog->setGeometry(host.window->rect());
    dialog->show();
    QApplication::processEvents();

    WarningCounter warnings;
    const QImage image = host.grab();
    EXPECT_EQ(WarningCounter::recursiveRepaints, 0);
    ASSERT_TRUE(near(image.pixel(dialog->surfaceRect().topLeft() + QPoint(4, 4)), surface, 2));
    const QRgb seen = pixelOf(image, button, QPoint(8, 24));
    EXPECT_TRUE(near(seen, surface, 8)) << std::hex << seen;
}

// Repainting part of the glass captures only around that part; what it shows there is the same
// as a full repaint, wherever the part lands in the target.
TEST(BlurBackdrop, PartialRepaintMatchesTheFullOne)
{
    KitWindow host(false, QSize(400, 300));
    auto *panel = new Solid(QColor(Qt::blue), host.window.get());
    panel->setGeometry(0, 0, 200, 300);
    panel->show();
    auto *glass = new Glass(host.window.get());
    glass->setGeometry(100, 50, 200, 100); // the blue edge crosses it at x = 100
    glass->show();
    QApplication::processEvents();

    QImage full(glass->size(), QImage::Format_ARGB32_Premultiplied);
    full.fill(Qt::transparent);
    glass->render(&full, QPoint(), QRegion(), QWidget::RenderFlags());
    const QRect part(80, 30, 40, 40);
    for (const QPoint offset : {QPoint(0, 0), QPoint(5, 7), QPoint(80, 30)}) {
        SCOPED_TRACE(testing::Message() << "offset " << offset.x() << "," << offset.y());
        QImage partial(glass->width() + 100, glass->height() + 100,
                       QImage::Format_ARGB32_Premultiplied);
        partial.fill(Qt::transparent);
        glass->render(&partial, offset, QRegion(part), QWidget::RenderFlags());
        int differing = 0;
        for (int y = part.top(); y <= part.bottom(); ++y)
            for (int x = part.left(); x <= part.right(); ++x)
                if (!near(partial.pixel(QPoint(x, y) - part.topLeft() + offset), full.pixel(x, y),
                          2))
                    ++differing;
        EXPECT_EQ(differing, 0);
    }
}
