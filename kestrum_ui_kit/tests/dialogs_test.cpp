#include "kit_test_support.h"

#include "kestrum_ui_kit/buttons/ui_kit_push_button.h"
#include "kestrum_ui_kit/dialogs/ks_confirm_dialog.h"
#include "kestrum_ui_kit/dialogs/ks_dialog.h"
#include "kestrum_ui_kit/dialogs/ks_snackbar.h"

#include "kestrum_core/time/clock.h"
#include "kestrum_ui_kit/dialogs/ui_kit_snackbar.h"
#include "kestrum_ui_kit/dialogs/ui_kit_web_modal_box.h"
#include "kestrum_ui_kit/overlay/ui_kit_overlay_barrier.h"

#include <QPlainTextEdit>
#include <QPointer>

using namespace kestrum::ui_kit;
using namespace kit_test;

namespace {

QWidget *fixedContent(int height)
{
    auto *content = new QWidget;
    content->setFixedHeight(height);
    return content;
}

TEST(KsDialogs, FourWidthsOverTheBarrier)
{
    struct Case
    {
        KsDialogSize size;
        std::optional<double> height;
        QSize expected;
    };
    const Case cases[] = {
        {KsDialogSize::sm, std::nullopt, QSize(360, 122)},
        {KsDialogSize::md, 500.0, QSize(480, 500)},
        {KsDialogSize::lg, std::nullopt, QSize(600, 800)},
        {KsDialogSize::xl, std::nullopt, QSize(1280, 800)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(toString(c.size).toStdString());
        KitWindow host(false, QSize(1600, 1000));
        KsDialogRoute *route = showKsDialog([](KsDialogRoute &) { return fixedContent(120); },
                                            host.window.get(), c.size, {.height = c.height});
        ASSERT_NE(route, nullptr);
        UIKitWebModalBox *box = route->box();
        EXPECT_EQ(box->size(), c.expected);
        EXPECT_EQ(box->geometry().center(), host.window->rect().center());
        EXPECT_EQ(route->barrier()->geometry(), host.window->rect());
        host.advance(350ms); // the box fades and slides in
        const QImage image = host.grab();
        // Black at 54 % over white, and the light card colour inside the box.
        EXPECT_TRUE(near(image.pixel(5, 5), qRgb(117, 117, 117), 3))
            << std::hex << image.pixel(5, 5);
        EXPECT_TRUE(
            near(pixelOf(image, box, QPoint(box->width() / 2, box->height() - 1)), 0xFFE8E8E8, 8));
        route->close();
    }
}

TEST(KsDialogs, BarrierClickDismissesWithNothingOnlyWhenAllowed)
{
    KitWindow host;
    std::optional<std::optional<QVariant>> outcome;
    KsDialogRoute *route =
        showKsDialog([](KsDialogRoute &) { return fixedContent(50); }, host.window.get(),
                     KsDialogSize::sm, {.barrierDismissible = false});
    QPointer<KsDialogRoute> guard(route);
    route->onClosed([&](const std::optional<QVariant> &value) { outcome = value; });
    press(route->barrier(), QPoint(5, 5));
    EXPECT_TRUE(route->isOpen());
    route->close(QVariant(42));
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(outcome->value(), QVariant(42));

    outcome.reset();
    KsDialogRoute *dismissible = showKsDialog([](KsDialogRoute &) { return fixedContent(50); },
                                              host.window.get(), KsDialogSize::sm);
    dismissible->onClosed([&](const std::optional<QVariant> &value) { outcome = value; });
    press(dismissible->barrier(), QPoint(5, 5));
    ASSERT_TRUE(outcome.has_value());
    EXPECT_FALSE(outcome->has_value());
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(host.window->findChildren<UIKitOverlayBarrier *>().isEmpty());
}

TEST(KsDialogs, TheBoxFollowsTheWindowSize)
{
    KitWindow host(false, QSize(1000, 800));
    KsDialogRoute *route = showKsDialog([](KsDialogRoute &) { return fixedContent(50); },
                                        host.window.get(), KsDialogSize::xl);
    host.window->resize(500, 400);
    QApplication::processEvents();
    EXPECT_EQ(route->box()->size(), QSize(400, 320));
    route->close();
}

struct ConfirmFixture : ::testing::Test
{
    KitWindow host{false, QSize(900, 700)};
    KsConfirmDialog *dialog = nullptr;
    KsDialogRoute *route = nullptr;
    std::vector<std::optional<QString>> confirmed;

    void open(bool allowComment, bool destructive = false)
    {
        route = showKsDialog(
            [&](KsDialogRoute &r) {
                dialog =
                    new KsConfirmDialog(r, {.title = QStringLiteral("Delete dataset?"),
                                            .message = QStringLiteral("This cannot be undone."),
                                            .confirmText = QStringLiteral("Delete"),
                                            .onConfirm =
                                                [this](const std::optional<QString> &comment) {
                                                    confirmed.push_back(comment);
                                                },
                                            .allowComment = allowComment,
                                            .destructive = destructive});
                return dialog;
            },
            host.window.get(), KsDialogSize::sm);
        QApplication::processEvents();
    }
};

TEST_F(ConfirmFixture, CommentGatesTheConfirmButtonAndIsPassedTrimmed)
{
    open(true);
    EXPECT_FALSE(dialog->canSubmit());
    EXPECT_FALSE(dialog->confirmButton()->isInteractive());
    EXPECT_EQ(dialog->confirmButton()->buttonStyle().color.rgba(), 0xFFD2D4D9u);
    EXPECT_EQ(dialog->commentField()->placeholderText(), QStringLiteral("Leave a comment"));
    dialog->commentField()->setPlainText(QStringLiteral("   "));
    EXPECT_FALSE(dialog->canSubmit());
    dialog->commentField()->setPlainText(QStringLiteral("  looks wrong \n"));
    EXPECT_TRUE(dialog->canSubmit());
    EXPECT_EQ(dialog->confirmButton()->buttonStyle().color.rgba(), 0xFFA422E1u);
    EXPECT_EQ(dialog->confirmButton()->width(), 120);
    EXPECT_EQ(dialog->cancelButton()->size(), QSize(100, 35));
    press(dialog->confirmButton());
    release(dialog->confirmButton());
    host.advance(100ms);
    EXPECT_FALSE(route->isOpen());
    EXPECT_EQ(confirmed, (std::vector<std::optional<QString>>{QStringLiteral("looks wrong")}));
}

TEST_F(ConfirmFixture, DestructiveConfirmIsRedAndCancelClosesWithoutConfirming)
{
    open(false, true);
    EXPECT_EQ(dialog->confirmButton()->buttonStyle().color.rgba(), 0xFFD93636u);
    EXPECT_EQ(dialog->cancelButton()->content().text, QStringLiteral("Cancel"));
    std::optional<std::optional<QVariant>> outcome;
    route->onClosed([&](const std::optional<QVariant> &value) { outcome = value; });
    press(dialog->cancelButton());
    release(dialog->cancelButton());
    host.advance(100ms);
    ASSERT_TRUE(outcome.has_value());
    EXPECT_FALSE(outcome->has_value());
    EXPECT_TRUE(confirmed.empty());
}

TEST_F(ConfirmFixture, ConfirmWithoutCommentPassesNothing)
{
    open(false);
    press(dialog->confirmButton());
    host.advance(100ms);
    release(dialog->confirmButton());
    EXPECT_EQ(confirmed, (std::vector<std::optional<QString>>{std::nullopt}));
}

struct SnackbarFixture : ::testing::Test
{
    KitWindow host;
    UIKitSnackbarHost *snackbars = UIKitSnackbarHost::install(host.window.get());

    int visibleSnackbars() const
    {
        int count = 0;
        for (auto *snackbar : host.window->findChildren<UIKitSnackbar *>())
            count += snackbar->isVisible() ? 1 : 0;
        return count;
    }
};

TEST_F(SnackbarFixture, ANewSnackbarReplacesTheShownOneAtOnce)
{
    showKsSnackbar(host.window.get(), QStringLiteral("First"), KsFeedbackVariant::error);
    UIKitSnackbar *first = snackbars->current();
    showKsSnackbar(host.window.get(), QStringLiteral("Second"), KsFeedbackVariant::info);
    EXPECT_NE(snackbars->current(), first);
    EXPECT_EQ(visibleSnackbars(), 1);
    EXPECT_EQ(snackbars->current()->variant(), KsFeedbackVariant::info);
}

TEST_F(SnackbarFixture, WithoutActionItLeavesAfterFourSeconds)
{
    showKsSnackbar(host.window.get(), QStringLiteral("Saved"), KsFeedbackVariant::success);
    UIKitSnackbar *snackbar = snackbars->current();
    ASSERT_NE(snackbar, nullptr);
    EXPECT_EQ(snackbar->geometry().bottom() + 1, host.window->height() - 10);
    EXPECT_EQ(snackbar->x(), 15);
    const QImage image = host.grab();
    EXPECT_TRUE(near(pixelOf(image, snackbar, QPoint(4, snackbar->height() / 2)), 0xFF50CC3D));
    host.advance(3999ms);
    EXPECT_EQ(visibleSnackbars(), 1);
    host.advance(1ms);
    EXPECT_EQ(visibleSnackbars(), 0);
}

TEST_F(SnackbarFixture, WithAnActionItStaysUntilPressed)
{
    int actions = 0;
    showKsSnackbar(host.window.get(), QStringLiteral("Deleted"), KsFeedbackVariant::warning,
                   {.actionLabel = QStringLiteral("Undo"), .onAction = [&] { ++actions; }});
    host.advance(60s);
    ASSERT_EQ(visibleSnackbars(), 1);
    UIKitSnackbar *snackbar = snackbars->current();
    release(snackbar, snackbar->actionRect().center());
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(visibleSnackbars(), 0);
}

TEST(Snackbars, AWindowWithoutHostDropsThem)
{
    KitWindow host;
    showKsSnackbar(host.window.get(), QStringLiteral("Lost"), KsFeedbackVariant::error);
    EXPECT_TRUE(host.window->findChildren<UIKitSnackbar *>().isEmpty());
    EXPECT_EQ(UIKitSnackbar::background(KsFeedbackVariant::info).rgba(), 0xFFA422E1u);
}

} // namespace
