// The block editor panel: badge, sections, read-only behaviour and footer buttons.
#include "kit_test_support.h"

#include "kestrum_ui_kit/blocks/ui_kit_web_block_editor.h"
#include "kestrum_ui_kit/buttons/ui_kit_button_type_icon.h"
#include "kestrum_ui_kit/buttons/ui_kit_push_button.h"
#include "kestrum_ui_kit/inputs/ui_kit_scrollbar.h"
#include "kestrum_ui_kit/tiles/ui_kit_section_tile.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace kestrum::ui_kit;
using namespace kit_test;

namespace {

const QColor kStationGreen = QColor::fromRgba(0xFF50CC3D);

// A block editor in a shown window, with a counter per callback and one clickable control in
// the first option group.
struct EditorFixture
{
    KitWindow host{false, QSize(420, 800)};
    int saves = 0;
    int deletes = 0;
    int closes = 0;
    int controlClicks = 0;
    QPointer<QPushButton> control;
    UIKitWebBlockEditor *editor = nullptr;

    UIKitWebBlockEditorOptions options(bool readOnly, bool withSave, bool withDelete)
    {
        UIKitWebBlockEditorOptions o;
        o.title = QStringLiteral("Annotate cars");
        o.color = kStationGreen;
        o.badgeType = UIKitWebProjectBadgeType::rectangle;
        o.icon = UIKitIcon::solid(0xE212);
        o.readOnly = readOnly;
        o.priceEstimationForm = new QWidget;
        o.priceEstimationForm->setObjectName(QStringLiteral("price-form"));
        o.priceEstimationForm->setFixedHeight(60);
        UIKitWebBlockEditorItem labels;
        labels.title = QStringLiteral("Labels");
        labels.subtitle = QStringLiteral("2+ Required");
        labels.icon = UIKitIcon::light(0xF02B);
        labels.activeIcon = UIKitIcon::solid(0xF02B);
        labels.entries = [this](QWidget *parent) {
            auto *button = new QPushButton(QStringLiteral("Add label"), parent);
            button->setFixedHeight(30);
            QObject::connect(button, &QPushButton::clicked, button, [this] { ++controlClicks; });
            control = button;
            return QList<QWidget *>{button};
        };
        UIKitWebBlockEditorItem scope;
        scope.title = QStringLiteral("Scope");
        scope.subtitle = QStringLiteral("1 Required");
        scope.entries = [](QWidget *parent) { return QList<QWidget *>{new QWidget(parent)}; };
        o.items = {labels, scope};
        if (withSave)
            o.onSave = [this] { ++saves; };
        if (withDelete)
            o.onDelete = [this] { ++deletes; };
        o.onClose = [this] { ++closes; };
        return o;
    }

    void build(bool readOnly, bool withSave = true, bool withDelete = true)
    {
        editor =
            new UIKitWebBlockEditor(options(readOnly, withSave, withDelete), host.window.get());
        editor->setGeometry(0, 0, 420, 800);
        editor->show();
        QApplication::processEvents();
    }

    void openFirstSection()
    {
        editor->sections().front()->setExpanded(true);
        QApplication::processEvents();
        ASSERT_TRUE(control);
        // The new rows are laid out, then the scrolling body is placed again for its new height.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    // A click at the control's centre that goes through the window, as a real pointer would.
    void clickControlThroughWindow()
    {
        const QPoint at = control->mapTo(host.window.get(), control->rect().center());
        QTest::mouseClick(host.window->windowHandle(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }

    void pushButton(UIKitPushButton *button)
    {
        press(button);
        host.advance(150ms);
        release(button);
        QApplication::processEvents();
    }
};

} // namespace

TEST(BlockEditor, ShowsTheKindsBadgeOrTheErrorTriangle)
{
    struct Case
    {
        const char *name;
        bool hasError;
        UIKitWebProjectBadgeLook expected;
    };
    const Case cases[] = {
        {"valid block",
         false,
         {UIKitWebProjectBadgeType::rectangle, kStationGreen, UIKitIcon::solid(0xE212)}},
        {"invalid block",
         true,
         {UIKitWebProjectBadgeType::triangle, QColor::fromRgba(0xFFD93636),
          UIKitIcon::solid(0x21)}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EditorFixture f;
        auto o = f.options(false, true, true);
        o.hasError = c.hasError;
        UIKitWebBlockEditor editor(o, f.host.window.get());
        EXPECT_EQ(editor.badge(), c.expected);
        // The save button keeps the kind's colour whether the block is valid or not.
        EXPECT_EQ(editor.saveButton()->buttonStyle().color, kStationGreen);
        EXPECT_EQ(editor.saveButton()->content().text, QStringLiteral("SAVE"));
    }
}

TEST(BlockEditor, LaysOutHeaderBodyAndFooterWithSectionsInOrder)
{
    EditorFixture f;
    f.build(false);
    UIKitWebBlockEditor *editor = f.editor;
    EXPECT_EQ(editor->header()->height(), 100);
    EXPECT_EQ(editor->footer()->height(), 100);
    EXPECT_EQ(editor->header()->geometry().top(), 0);
    EXPECT_EQ(editor->footer()->geometry().bottom(), 799);
    EXPECT_EQ(editor->body()->height(), 600);
    ASSERT_EQ(editor->sections().size(), 2);
    EXPECT_EQ(editor->sections()[0]->shownTitle(), QStringLiteral("LABELS"));
    EXPECT_EQ(editor->sections()[1]->shownTitle(), QStringLiteral("SCOPE"));
    // The price-estimation form comes first in the body, above the sections.
    auto *form = editor->findChild<QWidget *>(QStringLiteral("price-form"));
    ASSERT_NE(form, nullptr);
    EXPECT_LT(form->mapTo(editor, QPoint(0, 0)).y(),
              editor->sections()[0]->mapTo(editor, QPoint(0, 0)).y());
    EXPECT_EQ(editor->closeButton()->size(), QSize(48, 48));
}

TEST(BlockEditor, EditableControlsReactAndButtonsRunTheirCallbacks)
{
    EditorFixture f;
    f.build(false);
    f.openFirstSection();
    f.clickControlThroughWindow();
    EXPECT_EQ(f.controlClicks, 1);
    ASSERT_NE(f.editor->deleteButton(), nullptr);
    EXPECT_TRUE(f.editor->saveButton()->isInteractive());
    EXPECT_TRUE(f.editor->deleteButton()->isInteractive());
    f.pushButton(f.editor->saveButton());
    f.pushButton(f.editor->deleteButton());
    EXPECT_EQ(f.saves, 1);
    EXPECT_EQ(f.deletes, 1);
    EXPECT_EQ(f.closes, 0) << "the panel never calls a callback by itself";
}

TEST(BlockEditor, ReadOnlyPanelShowsControlsThatIgnoreInputButStillCloses)
{
    EditorFixture f;
    f.build(true);
    f.openFirstSection();
    EXPECT_TRUE(f.control->isVisible());
    EXPECT_TRUE(f.control->isEnabled()) << "shown as it is, not greyed";
    f.clickControlThroughWindow();
    EXPECT_EQ(f.controlClicks, 0);
    EXPECT_EQ(f.control->focusPolicy(), Qt::NoFocus);
    ASSERT_NE(f.editor->deleteButton(), nullptr);
    EXPECT_FALSE(f.editor->saveButton()->isInteractive());
    EXPECT_FALSE(f.editor->deleteButton()->isInteractive());
    f.pushButton(f.editor->saveButton());
    f.pushButton(f.editor->deleteButton());
    EXPECT_EQ(f.saves, 0);
    EXPECT_EQ(f.deletes, 0);
    press(f.editor->closeButton());
    release(f.editor->closeButton());
    EXPECT_EQ(f.closes, 1);
}

TEST(BlockEditor, FooterWithoutDeleteOrSave)
{
    struct Case
    {
        const char *name;
        bool withSave;
        bool withDelete;
        bool saveEnabled;
    };
    const Case cases[] = {
        {"no delete: save spans the footer", true, false, true},
        {"invalid form passes no save", false, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EditorFixture f;
        f.build(false, c.withSave, c.withDelete);
        EXPECT_EQ(f.editor->deleteButton() != nullptr, c.withDelete);
        EXPECT_EQ(f.editor->saveButton()->isInteractive(), c.saveEnabled);
        const int inner = f.editor->footer()->width() - 2 * 16;
        if (!c.withDelete)
            EXPECT_EQ(f.editor->saveButton()->width(), inner);
        else
            EXPECT_EQ(f.editor->saveButton()->width(), inner - 48 - 16);
        EXPECT_EQ(f.editor->saveButton()->height(), 48);
        f.pushButton(f.editor->saveButton());
        EXPECT_EQ(f.saves, c.saveEnabled ? 1 : 0);
    }
}
