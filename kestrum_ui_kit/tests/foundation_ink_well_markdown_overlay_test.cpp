// Appearance animations of overlay entries and dialogs, the tap wrapper and the markdown view.
#include "kit_test_support.h"

#include "kestrum_ui_kit/animation/ui_kit_transform_effect.h"
#include "kestrum_ui_kit/buttons/ui_kit_ink_well_wrapper.h"
#include "kestrum_ui_kit/dialogs/ks_dialog.h"
#include "kestrum_ui_kit/dialogs/ui_kit_web_modal_box.h"
#include "kestrum_ui_kit/markdown/ui_kit_markdown_view.h"
#include "kestrum_ui_kit/overlay/ui_kit_overlay_fade.h"
#include "kestrum_ui_kit/popups/ui_kit_popup.h"

#include <QLabel>
#include <QTextBlock>
#include <QTextDocument>

using namespace kestrum::ui_kit;
using namespace kit_test;

namespace {

double entryOpacity(const QWidget *entry)
{
    const auto *effect = qobject_cast<const UIKitTransformEffect *>(entry->graphicsEffect());
    return effect ? effect->opacity() : 1.0;
}

QWidget *sizedBox(QWidget *parent, QSize size)
{
    auto *box = new QWidget(parent);
    box->setFixedSize(size);
    return box;
}

} // namespace

TEST(OverlayFade, HoverPopupFadesInOverTwoHundredMillisecondsThenDropsTheEffect)
{
    KitWindow host;
    auto *child = new QWidget(host.window.get());
    child->setGeometry(100, 100, 40, 20);
    child->show();
    auto *popup = new UIKitPopup(child, [](QWidget *parent) { return sizedBox(parent, {60, 30}); });
    enter(child);
    ASSERT_TRUE(popup->isShown());
    QWidget *entry = popup->entry();
    EXPECT_DOUBLE_EQ(entryOpacity(entry), 0.0);
    host.advance(100ms);
    EXPECT_NEAR(entryOpacity(entry), 0.5, 0.05);
    host.advance(100ms);
    EXPECT_EQ(entry->graphicsEffect(), nullptr);
}

TEST(OverlayFade, AnEntryWithItsOwnEffectIsLeftAlone)
{
    KitWindow host;
    auto *entry = new QWidget(host.window.get());
    auto *own = new UIKitTransformEffect(entry);
    entry->setGraphicsEffect(own);
    UIKitOverlayFade::fadeIn(entry);
    EXPECT_EQ(entry->graphicsEffect(), own);
    EXPECT_DOUBLE_EQ(own->opacity(), 1.0);
}

TEST(ModalBoxEntrance, DialogSlidesUpAndFadesInAndKeepsItsShadow)
{
    KitWindow host(false, QSize(1000, 800));
    KsDialogRoute *route = showKsDialog(
        [](KsDialogRoute &) {
            return sizedBox(nullptr, {300, 200});
        },
        host.window.get(), KsDialogSize::sm);
    ASSERT_NE(route, nullptr);
    UIKitWebModalBox *box = route->box();
    EXPECT_EQ(box->width(), 360); // geometry never moves with the slide
    EXPECT_DOUBLE_EQ(box->opacity(), 0.0);
    EXPECT_NEAR(box->slideOffset().y(), 0.2 * box->height(), 0.5); // starts below
    host.advance(150ms);
    EXPECT_GT(box->opacity(), 0.0);
    EXPECT_GT(box->slideOffset().y(), 0.0);
    EXPECT_LT(box->slideOffset().y(), 0.2 * box->height());
    host.advance(200ms);
    EXPECT_DOUBLE_EQ(box->opacity(), 1.0);
    EXPECT_EQ(box->slideOffset(), QPointF(0, 0));
    EXPECT_DOUBLE_EQ(box->shadowElevation(), 5.0);
    // The shadow darkens the barrier just under the box's bottom edge, not far away from it.
    const QImage image = host.grab();
    const QPoint under = box->geometry().bottomLeft() + QPoint(box->width() / 2, 3);
    const QPoint far = box->geometry().bottomLeft() + QPoint(box->width() / 2, 60);
    EXPECT_LT(qGray(image.pixel(under)), qGray(image.pixel(far)) - 2);
    route->close();
}

TEST(ModalBoxEntrance, StylesAndFillsTable)
{
    struct Case
    {
        const char *name;
        UIKitWebModalBoxOptions options;
        bool frosted;
        double elevation;
        double startOffsetShare; // of the height; negative = above
        double startOpacity;
    };
    const Case cases[] = {
        {"none", {std::nullopt, true, UIKitWebModalBoxAnimationStyle::none, false}, false, 5, 0, 1},
        {"fast up",
         {std::nullopt, true, UIKitWebModalBoxAnimationStyle::fast, false},
         false,
         5,
         0.2,
         0},
        {"fast from top",
         {std::nullopt, true, UIKitWebModalBoxAnimationStyle::fast, true},
         false,
         5,
         -0.2,
         0},
        {"transparent",
         {QColor(Qt::transparent), false, UIKitWebModalBoxAnimationStyle::none, false},
         true,
         0,
         0,
         1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        KitWindow host;
        auto *box =
            new UIKitWebModalBox(sizedBox(nullptr, {100, 100}), c.options, host.window.get());
        box->setGeometry(50, 50, 200, 100);
        box->show();
        EXPECT_EQ(box->isFrosted(), c.frosted);
        EXPECT_DOUBLE_EQ(box->shadowElevation(), c.elevation);
        EXPECT_NEAR(box->slideOffset().y(), c.startOffsetShare * 100, 0.5);
        EXPECT_DOUBLE_EQ(box->opacity(), c.startOpacity);
        host.advance(400ms);
        EXPECT_DOUBLE_EQ(box->opacity(), 1.0);
    }
}

TEST(InkWellWrapper, TapDownUpAndCancelFollowThePointer)
{
    KitWindow host;
    QStringList calls;
    auto *wrapper = inkWellWrapper(
        new QLabel(QStringLiteral("child")),
        {[&] { calls << "down"; }, [&] { calls << "cancel"; }, [&] { calls << "up"; }},
        host.window.get());
    wrapper->setGeometry(10, 10, 100, 40);
    wrapper->show();

    press(wrapper);
    release(wrapper);
    EXPECT_EQ(calls, QStringList({"down", "up"}));

    calls.clear();
    press(wrapper, {5, 5});
    moveTo(wrapper, {5 + UIKitInkWellWrapper::kSlop + 1, 5}, true);
    release(wrapper, {5 + UIKitInkWellWrapper::kSlop + 1, 5});
    EXPECT_EQ(calls, QStringList({"down", "cancel"}));

    calls.clear();
    press(wrapper, {5, 5});
    release(wrapper, {5, 200});
    EXPECT_EQ(calls, QStringList({"down", "cancel"}));
}

TEST(MarkdownView, HeadingsFourToSixShareASizeAndDifferByColour)
{
    KitWindow host;
    auto *view = new UIKitMarkdownView(QStringLiteral("#### four\n\n##### five\n\n###### six\n"),
                                       host.window.get());
    view->setGeometry(0, 0, 400, 200);
    view->show();
    const QTextDocument &document = view->document();
    QTextBlock block = document.begin();
    QList<QRgb> colours;
    for (int level = 4; level <= 6; ++level, block = block.next()) {
        ASSERT_TRUE(block.isValid());
        EXPECT_EQ(block.blockFormat().headingLevel(), level);
        const QTextCharFormat format = block.begin().fragment().charFormat();
        EXPECT_EQ(format.font().pixelSize(), UIKitTheme::ksHeading5().pixelSize());
        colours << format.foreground().color().rgba();
    }
    EXPECT_EQ(colours, QList<QRgb>({0xFF9E9E9E, 0xFFFF5C00, 0xFFA422E1}));
}

TEST(MarkdownView, RunsTakeTheSheetsStyles)
{
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        KitWindow host(dark);
        auto *view = new UIKitMarkdownView(
            QStringLiteral("plain **strong** *em* ~~gone~~ `code` [link](https://x.test/a)\n\n"
                           "```\nblock\n```\n"),
            host.window.get());
        view->setGeometry(0, 0, 600, 300);
        view->show();
        QApplication::processEvents();
        const QTextBlock first = view->document().begin();
        const QColor text = dark ? Qt::white : Qt::black;
        for (auto it = first.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            SCOPED_TRACE(fragment.text().toStdString());
            EXPECT_FALSE(format.fontItalic());
            EXPECT_FALSE(format.fontStrikeOut());
            EXPECT_LT(format.fontWeight(), int(QFont::Medium));
            if (format.isAnchor()) {
                EXPECT_EQ(format.anchorHref(), QStringLiteral("https://x.test/a"));
                EXPECT_TRUE(format.fontUnderline());
                EXPECT_EQ(format.foreground().color().rgba(), 0xFF9E9E9E);
            } else if (fragment.text() == QStringLiteral("code")) {
                EXPECT_EQ(format.font().family(), UIKitTheme::ksCode().font.family());
            } else {
                EXPECT_EQ(format.foreground().color(), text);
                EXPECT_EQ(format.font().pixelSize(), UIKitTheme::ksBodyRegular().pixelSize());
            }
        }
        EXPECT_EQ(first.blockFormat().bottomMargin(), 16);
        const QTextBlock code = first.next();
        ASSERT_TRUE(code.isValid());
        EXPECT_EQ(code.blockFormat().background().color().rgba(), 0xFF50CC3D);
    }
}

TEST(MarkdownView, HeightFollowsWidthAndLinksReport)
{
    KitWindow host;
    QString tapped;
    const QString words = QStringLiteral("word ").repeated(80);
    auto *view = new UIKitMarkdownView(QStringLiteral("[go](https://x.test/go) ") + words,
                                       host.window.get());
    view->setOnLinkTapped([&](const QString &href) { tapped = href; });
    EXPECT_GT(view->heightForWidth(150), view->heightForWidth(600));
    view->setGeometry(0, 0, 600, view->heightForWidth(600));
    view->show();
    QApplication::processEvents();
    press(view, {4, 8});
    release(view, {4, 8});
    EXPECT_EQ(tapped, QStringLiteral("https://x.test/go"));
}

TEST(MarkdownView, HtmlIsShownAsTextAndBrokenMarkupDoesNotThrow)
{
    KitWindow host;
    auto *view = new UIKitMarkdownView(
        QStringLiteral("<script>x</script> **unclosed [link( `tick\n\n| a |\n|---|"),
        host.window.get());
    view->setGeometry(0, 0, 300, 200);
    EXPECT_FALSE(view->document().toPlainText().isEmpty());
    EXPECT_GT(view->heightForWidth(300), 0);
}
