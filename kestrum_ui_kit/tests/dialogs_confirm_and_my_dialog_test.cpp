#include "kestrum_ui_kit/buttons/ui_kit_push_button.h"
#include "kestrum_ui_kit/cards/ui_kit_auto_size_text.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/dialogs/confirm_dialog.h"
#include "kestrum_ui_kit/dialogs/ks_dialog.h"
#include "kestrum_ui_kit/dialogs/my_dialog.h"
#include "kestrum_ui_kit/overlay/ui_kit_overlay_barrier.h"

#include "kit_test_support.h"

#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

using namespace kestrum::ui_kit;
using namespace kit_test;

namespace {
QWidget *block(QSize size)
{
    auto *widget = new QWidget;
    widget->setFixedSize(size);
    return widget;
}

void tapDialogButton(QWidget *button, KitWindow &host)
{
    press(button);
    release(button);
    host.advance(200ms); // the press sink runs before the action
}
} // namespace

TEST(MyDialog, CentresThePaddedSurfaceInsideItsInsets)
{
    struct Case
    {
        const char *name;
        QSize content;
        QRect surface;
    };
    // Window 800 x 600: room 720 x 552 from (40, 24); padding 24 / 20 / 24 / 24.
    const Case cases[] = {
        {"small content is at least 280 wide", QSize(100, 60), QRect(260, 248, 280, 104)},
        {"content plus padding", QSize(400, 100), QRect(176, 228, 448, 144)},
        {"huge content is held inside the insets", QSize(2000, 2000), QRect(40, 24, 720, 552)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        KitWindow host;
        QWidget *content = new SizedWidget(c.content);
        MyDialog dialog(content, QColor(Qt::white), host.window.get());
        dialog.setGeometry(host.window->rect());
        dialog.show();
        EXPECT_EQ(dialog.surfaceRect(), c.surface);
        EXPECT_EQ(content->geometry(), c.surface - QMargins(24, 20, 24, 24));
    }
}

TEST(MyDialog, BlursTheBackdropAndFillsTheSurface)
{
    KitWindow host(false, QSize(400, 300));
    // A sharp black-and-white edge behind the dialog's left side.
    auto *stripe = new QWidget(host.window.get());
    stripe->setAutoFillBackground(true);
    QPalette palette = stripe->palette();
    palette.setColor(QPalette::Window, Qt::black);
    stripe->setPalette(palette);
    stripe->setGeometry(0, 0, 20, 300);
    stripe->show();
    MyDialog dialog(block(QSize(100, 50)), QColor::fromRgba(0xFF1E1E1E), host.window.get());
    dialog.setGeometry(host.window->rect());
    dialog.show();
    const QImage image = host.grab();
    // The edge is smeared: just right of it is no longer white, just left no longer black.
    EXPECT_LT(qGray(image.pixel(22, 10)), 250);
    EXPECT_GT(qGray(image.pixel(17, 10)), 5);
    EXPECT_TRUE(near(image.pixel(dialog.surfaceRect().center()), 0xFF1E1E1E, 2));
}

struct ConfirmCase
{
    int confirms = 0;
    int cancels = 0;

    ConfirmDialogOptions options(QWidget *content = nullptr)
    {
        ConfirmDialogOptions o;
        o.title = QStringLiteral("End session?");
        o.content = content ? content : new QLabel(QStringLiteral("Your work is saved."));
        o.confirmText = QStringLiteral("End");
        o.cancelText = QStringLiteral("Keep working");
        o.onConfirm = [this] { ++confirms; };
        o.onCancel = [this] { ++cancels; };
        return o;
    }
};

TEST(ConfirmDialog, ButtonsAreUpperCaseAndRunTheirActions)
{
    KitWindow host(false, QSize(800, 600));
    ConfirmCase counts;
    ConfirmDialogOptions options = counts.options();
    options.width = 300;
    options.progress = 0.4;
    options.confirmColor = QColor::fromRgba(0xFFD93636);
    ConfirmDialog dialog(std::move(options), host.window.get());
    dialog.setGeometry(host.window->rect());
    dialog.show();
    QApplication::processEvents();

    EXPECT_EQ(dialog.confirmButton()->content().text, QStringLiteral("END"));
    EXPECT_EQ(dialog.cancelButton()->content().text, QStringLiteral("KEEP WORKING"));
    EXPECT_EQ(dialog.confirmButton()->content().color, QColor(Qt::white));
    EXPECT_EQ(dialog.confirmButton()->buttonStyle().color.rgba(), 0xFFD93636u);
    EXPECT_EQ(dialog.confirmButton()->buttonStyle().progress, 0.4);
    EXPECT_EQ(dialog.cancelButton()->buttonStyle().color.alpha(), 0);
    EXPECT_EQ(dialog.cancelButton()->buttonStyle().borderColor,
              UIKitColor::getWebBorderColor(&dialog));
    // Both labels in the button style's one size.
    EXPECT_EQ(dialog.confirmButton()->content().textStyle.pixelSize(),
              dialog.cancelButton()->content().textStyle.pixelSize());
    EXPECT_EQ(dialog.confirmButton()->size(), QSize(300, 48));
    EXPECT_EQ(dialog.cancelButton()->size(), QSize(300, 48));
    EXPECT_EQ(dialog.titleView()->size(), QSize(300, 62));
    // Title, content, then the buttons 16 apart, in the column's order.
    EXPECT_LT(dialog.titleView()->geometry().bottom(), dialog.contentArea()->geometry().top());
    EXPECT_EQ(dialog.confirmButton()->geometry().top() - dialog.contentArea()->geometry().bottom(),
              32 + 16 + 1);
    EXPECT_EQ(dialog.cancelButton()->geometry().top() - dialog.confirmButton()->geometry().bottom(),
              16 + 1);

    tapDialogButton(dialog.confirmButton(), host);
    tapDialogButton(dialog.cancelButton(), host);
    EXPECT_EQ(counts.confirms, 1);
    EXPECT_EQ(counts.cancels, 1);
}

TEST(ConfirmDialog, HiddenCancelLeavesOneButtonAndNeedsNoCancelAction)
{
    KitWindow host;
    ConfirmCase counts;
    ConfirmDialogOptions options = counts.options();
    options.hideCancel = true;
    options.onCancel = nullptr;
    ConfirmDialog dialog(std::move(options), host.window.get());
    dialog.setGeometry(host.window->rect());
    dialog.show();
    EXPECT_EQ(dialog.cancelButton(), nullptr);
    EXPECT_EQ(dialog.findChildren<UIKitPushButton *>().size(), 1);
    tapDialogButton(dialog.confirmButton(), host);
    EXPECT_EQ(counts.confirms, 1);
}

TEST(ConfirmDialog, TallContentScrollsWithinHalfTheScreen)
{
    KitWindow host(false, QSize(800, 600));
    ConfirmCase counts;
    ConfirmDialog dialog(counts.options(block(QSize(200, 1500))), host.window.get());
    dialog.setGeometry(host.window->rect());
    dialog.show();
    QApplication::processEvents();
    EXPECT_EQ(dialog.contentArea()->height(), 300);
    EXPECT_TRUE(dialog.contentArea()->verticalScrollBar()->isVisible());
    // Title and both buttons stay inside the window.
    for (QWidget *part : std::initializer_list<QWidget *>{
             dialog.titleView(), dialog.confirmButton(), dialog.cancelButton()}) {
        const QRect inWindow(part->mapTo(host.window.get(), QPoint(0, 0)), part->size());
        EXPECT_TRUE(host.window->rect().contains(inWindow)) << part->objectName().toStdString();
    }
    // Short content keeps its own height.
    ConfirmDialog small(counts.options(block(QSize(200, 40))), host.window.get());
    small.setGeometry(host.window->rect());
    small.show();
    EXPECT_EQ(small.contentArea()->height(), 40);
}

TEST(ConfirmDialog, LongTitleShrinksToTwentyOverTwoLinesBeforeItIsCut)
{
    KitWindow host(false, QSize(800, 600));
    ConfirmCase counts;
    // The title grows a word at a time: its size never grows back, passes through the sizes
    // between 24 and 20, never goes below 20 or past two lines, and only then is cut.
    const QStringList words =
        QStringLiteral(
            "Stop the work session now and keep every label you drew on these frames for later "
            "review by the team lead before the batch closes tonight")
            .split(QLatin1Char(' '));
    int previous = 24;
    bool sawBetween = false;
    bool sawCut = false;
    QString title;
    for (const QString &word : words) {
        title += (title.isEmpty() ? QString() : QStringLiteral(" ")) + word;
        SCOPED_TRACE(title.toStdString());
        ConfirmDialogOptions options = counts.options();
        options.title = title;
        options.width = 320;
        ConfirmDialog dialog(std::move(options), host.window.get());
        const int size = dialog.titleView()->fittedSize(320);
        const QStringList lines = dialog.titleView()->linesAt(320);
        const bool cut = lines.join(QString()).endsWith(QChar(0x2026));
        EXPECT_LE(size, previous);
        EXPECT_GE(size, 20);
        EXPECT_LE(lines.size(), 2);
        EXPECT_TRUE(!cut || size == 20);
        sawBetween = sawBetween || (size > 20 && size < 24);
        sawCut = sawCut || cut;
        previous = size;
    }
    EXPECT_TRUE(sawBetween);
    EXPECT_TRUE(sawCut);
}

TEST(ConfirmDialog, WidthDefaultsToTheScreenAndNeverPassesTheSurface)
{
    struct Case
    {
        const char *name;
        std::optional<double> width;
        int expected;
    };
    // 800 wide: the surface leaves 800 - 2 x (40 + 24) = 672 for the column.
    const Case cases[] = {
        {"default: the screen's width, held to the room", std::nullopt, 672},
        {"a given width that fits", 400.0, 400},
        {"a given width too wide", 5000.0, 672},
        {"a width that is not a number", std::nan(""), 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        KitWindow host(false, QSize(800, 600));
        ConfirmCase counts;
        ConfirmDialogOptions options = counts.options();
        options.width = c.width;
        ConfirmDialog dialog(std::move(options), host.window.get());
        dialog.setGeometry(host.window->rect());
        dialog.show();
        EXPECT_EQ(dialog.columnWidth(), c.expected);
        EXPECT_EQ(dialog.confirmButton()->width(), c.expected);
    }
}

TEST(ConfirmDialog, SurfaceColourDefaultsToTheLightenedPrimaryAndButtonsFollowTheMode)
{
    EXPECT_EQ(ConfirmDialog::defaultBackgroundColor(),
              UIKitColor::lighten(QColor::fromRgba(0xFFA422E1), 70));
    KitWindow host(true);
    ConfirmCase counts;
    // Built outside the window, as a route's builder does, then placed in the dark window.
    auto *dialog = new ConfirmDialog(counts.options());
    EXPECT_EQ(dialog->dialog()->backgroundColor(), ConfirmDialog::defaultBackgroundColor());
    dialog->setParent(host.window.get());
    dialog->setGeometry(host.window->rect());
    dialog->show();
    QApplication::processEvents();
    EXPECT_EQ(dialog->cancelButton()->buttonStyle().borderColor->rgba(), 0xFF2A2A2Au);
    EXPECT_EQ(dialog->cancelButton()->content().color, QColor(Qt::white));
    tapDialogButton(dialog->cancelButton(), host);
    EXPECT_EQ(counts.cancels, 1);
}

TEST(ConfirmDialog, OpensOverTheWholeWindowAndOnlyItsButtonsCloseIt)
{
    KitWindow host(false, QSize(900, 700));
    int confirms = 0;
    KsDialogRoute *route = showMyDialog(
        [&](KsDialogRoute &r) {
            ConfirmDialogOptions options;
            options.title = QStringLiteral("Retry upload?");
            options.content = new QLabel(QStringLiteral("3 files failed."));
            options.confirmText = QStringLiteral("Retry");
            options.hideCancel = true;
            options.onConfirm = [&confirms, &r] {
                ++confirms;
                r.close(QVariant(true));
            };
            return new ConfirmDialog(std::move(options));
        },
        host.window.get());
    ASSERT_NE(route, nullptr);
    QApplication::processEvents();
    auto *dialog = qobject_cast<ConfirmDialog *>(route->content());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(route->box(), nullptr);
    EXPECT_EQ(dialog->geometry(), host.window->rect());
    EXPECT_EQ(route->barrier()->geometry(), host.window->rect());
    // The glass shows the dimmed window behind it (white under black at 54 %).
    EXPECT_TRUE(near(host.grab().pixel(10, 10), qRgb(117, 117, 117), 3));
    // Escape and clicks outside the surface do nothing.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(dialog, &escape);
    press(dialog, QPoint(5, 5));
    release(dialog, QPoint(5, 5));
    EXPECT_TRUE(route->isOpen());
    // The window grows: the dialog follows it.
    host.window->resize(1000, 760);
    QApplication::processEvents();
    EXPECT_EQ(dialog->geometry(), QRect(0, 0, 1000, 760));
    std::optional<QVariant> result;
    route->onClosed([&](const std::optional<QVariant> &value) { result = value.value_or(false); });
    tapDialogButton(dialog->confirmButton(), host);
    EXPECT_EQ(confirms, 1);
    EXPECT_EQ(result, QVariant(true));
}
