// The bottom row of the sign-in split screen: the language selector on the left, the switch
// link on the right; neither may run into the other at any window width.
#include "kit_test_support.h"

#include "kestrum_ui_kit/inputs/ks_dropdown.h"
#include "kestrum_ui_kit/sign_in/login_split_screen.h"

#include <QHBoxLayout>
#include <QLabel>

using namespace kestrum::ui_kit;
using namespace kit_test;

namespace {

// As the app's selector: a small dropdown in a box of fixed width.
QWidget *languageSelector()
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("language"));
    box->setFixedWidth(140);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    KsDropdownOptions options;
    options.size = KsDropdownSize::sm;
    options.value = QStringLiteral("en");
    options.items.push_back({QStringLiteral("en"), QStringLiteral("English")});
    row->addWidget(new KsDropdown(std::move(options), box));
    return box;
}

QRect inScreen(const QWidget *widget, const QWidget *screen)
{
    return QRect(widget->mapTo(screen, QPoint(0, 0)), widget->size());
}

// The whole text is drawn: one line as wide as the label allows, or wrapped lines as tall.
bool showsAllOf(const QLabel *label)
{
    if (!label->wordWrap())
        return label->width() >= label->fontMetrics().horizontalAdvance(label->text());
    return label->height() >= label->heightForWidth(label->width());
}

} // namespace

TEST(SignInBottomRow, SelectorAndSwitchLinkNeverOverlap)
{
    struct Case
    {
        const char *name;
        LoginType type;
        const char *caption;
        const char *label;
    };
    const Case cases[] = {
        {"coworker switch", LoginType::customer, "Are you a labeling coworker?", "Coworker Portal"},
        {"customer switch", LoginType::coworker, "Are you a customer or developer?",
         "Customer Login"},
        {"caption longer than the room beside the selector", LoginType::customer,
         "Are you a labeling coworker of one of our partner companies, or a reviewer?",
         "Coworker Portal"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        KitWindow host(false, QSize(1920, 800));
        LoginSplitScreenOptions o;
        o.loginType = c.type;
        o.content = new QWidget;
        o.content->setMinimumSize(300, 200);
        o.languageSelector = languageSelector();
        o.switchCaption = QString::fromUtf8(c.caption);
        o.switchLabel = QString::fromUtf8(c.label);
        o.heroTitle = QStringLiteral("Halvane");
        auto *screen = new LoginSplitScreen(o, host.window.get());
        screen->show();
        // One screen through the widths and back: the row follows each resize.
        for (const int width : {1920, 1024, 1280, 1920}) {
            SCOPED_TRACE(width);
            host.window->resize(width, 800);
            screen->setGeometry(host.window->rect());
            QApplication::processEvents();
            const QWidget *language = screen->findChild<QWidget *>(QStringLiteral("language"));
            ASSERT_NE(language, nullptr);
            const QRect selector = inScreen(language, screen);
            const QRect link = inScreen(screen->switchLink(), screen);
            EXPECT_FALSE(selector.intersects(link))
                << "selector " << selector.x() << "+" << selector.width() << ", link " << link.x();
            EXPECT_GE(link.left() - selector.right(), 16);
            const QRect form = screen->formPanel()->geometry();
            EXPECT_TRUE(form.contains(selector));
            EXPECT_TRUE(form.contains(link));
            const auto labels = screen->switchLink()->findChildren<QLabel *>();
            ASSERT_EQ(labels.size(), 2);
            for (const QLabel *label : labels) {
                SCOPED_TRACE(label->text().toStdString());
                EXPECT_TRUE(showsAllOf(label));
                EXPECT_TRUE(link.contains(inScreen(label, screen)));
            }
        }
    }
}

TEST(SignInBottomRow, ShortCaptionStaysOnOneLineAndLongOneWraps)
{
    KitWindow host(false, QSize(1280, 800));
    LoginSplitScreenOptions o;
    o.content = new QWidget;
    o.languageSelector = languageSelector();
    o.switchCaption = QStringLiteral(
        "Are you a labeling coworker of one of our partner companies, or a reviewer?");
    o.switchLabel = QStringLiteral("Coworker Portal");
    auto *screen = new LoginSplitScreen(o, host.window.get());
    screen->setGeometry(host.window->rect());
    screen->show();
    QApplication::processEvents();
    auto labels = screen->switchLink()->findChildren<QLabel *>();
    ASSERT_EQ(labels.size(), 2);
    const QLabel *caption = labels[0]->text() == o.switchCaption ? labels[0] : labels[1];
    const QLabel *label = caption == labels[0] ? labels[1] : labels[0];
    EXPECT_TRUE(caption->wordWrap());
    EXPECT_FALSE(label->wordWrap());
    // The row is as tall as the wrapped caption and the label, and stays inside the window.
    const QRect link = inScreen(screen->switchLink(), screen);
    EXPECT_GE(link.height(),
              caption->heightForWidth(caption->width()) + label->sizeHint().height());
    EXPECT_LE(link.bottom(), screen->height() - 24);
}
