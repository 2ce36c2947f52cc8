// The modal box insets its content by its border only.
#include "kit_test_support.h"

#include "kestrum_ui_kit/dialogs/ui_kit_web_modal_box.h"

#include <QVBoxLayout>

using namespace kestrum::ui_kit;
using namespace kit_test;

TEST(ModalBoxInset, ContentIsInsetByTheBorderAlone)
{
    struct Case
    {
        const char *name;
        bool bordered;
        std::optional<QColor> fill;
        int inset;
    };
    const Case cases[] = {
        {"bordered card", true, std::nullopt, 1},
        {"plain card", false, std::nullopt, 0},
        {"bordered glass", true, QColor(Qt::transparent), 1},
        {"plain glass", false, QColor(Qt::transparent), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        KitWindow host;
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 0);
        auto *block = new QWidget;
        block->setFixedHeight(70);
        column->addWidget(block);
        UIKitWebModalBoxOptions options;
        options.backgroundColor = c.fill;
        options.bordered = c.bordered;
        options.animationStyle = UIKitWebModalBoxAnimationStyle::none;
        auto *box = new UIKitWebModalBox(content, options, host.window.get());
        box->setGeometry(50, 50, 200, 100);
        box->show();
        QApplication::processEvents();
        EXPECT_EQ(content->geometry(),
                  QRect(0, 0, 200, 100).adjusted(c.inset, c.inset, -c.inset, -c.inset));
        // Boxes without a height of their own take the content's height and the border.
        EXPECT_EQ(box->contentHeightFor(200), 70 + 2 * c.inset);
    }
}
