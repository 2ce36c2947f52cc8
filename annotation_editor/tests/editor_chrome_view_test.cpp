#include "annotation_editor/editor/chrome/grouped_options_selection_widget.h"
#include "annotation_editor/editor/chrome/non_canvas_elements_view_app.h"
#include "annotation_editor/editor/chrome/other_annotations_control.h"
#include "annotation_editor/editor/widgets/editor_action_buttons.h"
#include "annotation_editor/editor_actions/submit_editor_action_cubit_provider.h"
#include "annotation_editor/tests/editor_test_support.h"
#include "annotation_editor/tools/common/lidar_tool_actions.h"
#include "annotation_editor/tools/common/tool_actions_2d.h"
#include "annotation_editor/undo_redo/editor_undo_redo_cubit.h"

#include "kestrum_ui_kit/theme/ui_kit_fonts.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QApplication>
#include <QBoxLayout>
#include <QMouseEvent>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

namespace annotation_editor {
namespace {
using namespace annotation_editor::test;

template <typename A, typename... Args> ToolActionPtr chromeAction(Args &&...args)
{
    return ToolActionPtr(std::make_shared<const A>(std::forward<Args>(args)...));
}

// The lidar tools' own mapper stands in here for the actions the default table leaves out.
class ChromeTestLidarMapper final : public ToolActionToPresentationMapper
{
public:
    PresentationPtr getPresentation(const ToolActionPtr &action) const override
    {
        if (typeid(*action) == typeid(ChangeScopeCuboidToolAction)) {
            ItemWithOptionsPresentation item;
            item.button = TextButtonPresentation(QStringLiteral("Scope"));
            item.button.key = QStringLiteral("cuboid-scope");
            item.sheetTitle = QStringLiteral("Scope");
            item.options = {
                {QVariant::fromValue(CuboidScopeMenuOption::currentFrame), "This frame"},
                {QVariant::fromValue(CuboidScopeMenuOption::specificFrames), "Specific frames"}};
            return makePresentation<ItemWithOptionsPresentation>(item);
        }
        return {};
    }
};

class ChromeViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        (void)kestrum::ui_kit::UIKitFonts::ensureLoaded();
        host.resize(900, 600);
    }

    void makeFixture(std::vector<FigurePtr> figures = {}, bool withOther = true)
    {
        EditorFixture::Options options;
        options.figures = std::move(figures);
        options.withOtherFigureTool = withOther;
        options.actions = actions;
        fixture = std::make_unique<EditorFixture>(std::move(options));
    }

    void makeView(NonCanvasElementsViewApp::Config config = {})
    {
        if (config.toolTextConfigurations.empty())
            config.toolTextConfigurations = {{"FakeFigure", {"Add fake"}},
                                             {"OtherFakeFigure", {"Add other"}}};
        config.reports = fixture->reports;
        config.nonCommonToolActionsMapper = std::make_shared<ChromeTestLidarMapper>();
        config.frameScopeInput = [this](const QWidget *, const ToolActionPtr &,
                                        std::function<void(const std::set<int> &)> answer) {
            ++frameScopeRequests;
            frameScopeAnswer = std::move(answer);
        };
        view = new NonCanvasElementsViewApp(*fixture->editor, host, std::move(config));
        host.show();
        settle();
    }

    void settle() { testing_support::processEvents(6); }

    void activateToolWith(std::vector<ToolActionPtr> toolActions)
    {
        fixture->tool->actions = std::move(toolActions);
        fixture->editor->onFigureCreateRequested(typeid(FakeFigure));
        settle();
    }

    // The shown widget with the name (closed dialogs linger until their deferred deletion).
    template <typename W = QWidget> W *find(const QString &name) const
    {
        W *found = nullptr;
        for (W *candidate : host.window()->findChildren<W *>(name)) {
            if (!found || candidate->isVisible())
                found = candidate;
        }
        return found;
    }

    static void click(QWidget *widget)
    {
        ASSERT_TRUE(widget);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }

    std::vector<QWidget *> toolRowWidgets() const
    {
        std::vector<QWidget *> widgets;
        auto *layout = view->bottomBlock()
                           ->findChild<QWidget *>(QStringLiteral("editor-chrome-tool-actions"))
                           ->layout();
        for (int index = 0; index < layout->count(); ++index) {
            if (QWidget *widget = layout->itemAt(index)->widget())
                widgets.push_back(widget);
        }
        return widgets;
    }

    QWidget host;
    std::vector<EditorActionCubitBase *> actions;
    std::unique_ptr<EditorFixture> fixture;
    NonCanvasElementsViewApp *view = nullptr;
    int frameScopeRequests = 0;
    std::function<void(const std::set<int> &)> frameScopeAnswer;
};

ActionButtonSurface *undoButton(QWidget *control)
{
    return control ? control->findChild<ActionButtonSurface *>() : nullptr;
}

TEST_F(ChromeViewTest, UndoAndRedoFollowTheHistory)
{
    makeFixture({fakeFigure("a")});
    makeView();
    auto *undo = find(QStringLiteral("editor-undo"));
    auto *redo = find(QStringLiteral("editor-redo"));
    ASSERT_TRUE(undo && redo);
    EXPECT_FALSE(undoButton(undo)->isEnabled());
    EXPECT_FALSE(undoButton(redo)->isEnabled());

    fixture->editor->onFigureCreateRequested(typeid(FakeFigure));
    settle();
    EXPECT_TRUE(undoButton(undo)->isEnabled());
    EXPECT_FALSE(undoButton(redo)->isEnabled());

    click(undoButton(undo));
    settle();
    EXPECT_FALSE(undoButton(undo)->isEnabled());
    EXPECT_TRUE(undoButton(redo)->isEnabled());
    EXPECT_EQ(fixture->editor->undoRedoCubit(), view->undoRedoCubitIfCreated());
}

TEST_F(ChromeViewTest, CreationButtonsAreDisabledWhenTheirToolCannotAddOrIsActive)
{
    makeFixture();
    fixture->otherTool->canAddMore = false;
    fixture->editor->onFigureCreateRequested(typeid(FakeFigure));
    settle();
    auto done = fixture->editor->onFigureToolFinished(false);
    settle();
    makeView();
    auto *fake = find<ActionButtonSurface>(QStringLiteral("editor-create-FakeFigure"));
    auto *other = find<ActionButtonSurface>(QStringLiteral("editor-create-OtherFakeFigure"));
    ASSERT_TRUE(fake && other);
    EXPECT_TRUE(fake->isEnabled());
    EXPECT_FALSE(other->isEnabled());

    // The app chrome hides creation buttons while a figure tool is active; a chrome that keeps
    // them shows the active type's button disabled.
    const NonCanvasElementsWidgetsResolver resolver(
        AnnotationEditorTheme::buildCommonAnnotationEditorTheme());
    EditorChromeContext context{fixture->editor.get(), {}, {}, fixture->reports};
    QWidget parent;
    auto *active = resolver.createFigureWidget(
        context,
        makeLayoutElement<CreateFigureEditorLayoutElement>(
            std::type_index(typeid(FakeFigure)), FigureToolState(ActiveFigureToolState{}),
            makePresentation<TextButtonPresentation>(QStringLiteral("Add fake"))),
        &parent);
    EXPECT_FALSE(active->isEnabled());

    click(fake);
    settle();
    EXPECT_TRUE(fixture->editor->state().activeFigureToolState);
    EXPECT_FALSE(find(QStringLiteral("editor-create-FakeFigure")));
}

TEST_F(ChromeViewTest, DisablableActionsAndTheirControls)
{
    makeFixture();
    makeView();
    activateToolWith({chromeAction<ToolActionDone>(false), chromeAction<ToolActionGoBack>()});
    int enabled = 0;
    int disabled = 0;
    for (auto *button : view->bottomBlock()->findChildren<ActionButtonSurface *>()) {
        if (button->isVisibleTo(&host))
            (button->isEnabled() ? enabled : disabled)++;
    }
    EXPECT_EQ(disabled, 1);
    EXPECT_EQ(enabled, 1);
}

TEST_F(ChromeViewTest, SpecificFramesClosesTheSheetAndWaitsForTheFrames)
{
    makeFixture();
    makeView();
    const auto scope = chromeAction<ChangeScopeCuboidToolAction>(CuboidScopeChoice{});
    activateToolWith({scope});
    click(find(QStringLiteral("cuboid-scope")));
    settle();
    auto *sheet = find(QStringLiteral("editor-option-sheet"));
    ASSERT_TRUE(sheet);
    click(find(QStringLiteral("editor-option-row-1")));
    settle();
    EXPECT_FALSE(find(QStringLiteral("editor-option-sheet")) &&
                 find(QStringLiteral("editor-option-sheet"))->isVisible());
    EXPECT_EQ(frameScopeRequests, 1);
    EXPECT_FALSE(fixture->tool->handler->lastOption.isValid());

    frameScopeAnswer({2, 5});
    settle();
    ASSERT_TRUE(fixture->tool->handler->lastOption.canConvert<SpecifiedFramesChangesScope>());
    EXPECT_EQ(fixture->tool->handler->lastOption.value<SpecifiedFramesChangesScope>().frames,
              (std::set<int>{2, 5}));

    click(find(QStringLiteral("cuboid-scope")));
    settle();
    click(find(QStringLiteral("editor-option-row-0")));
    settle();
    EXPECT_EQ(fixture->tool->handler->lastOption.value<CuboidScopeMenuOption>(),
              CuboidScopeMenuOption::currentFrame);
    EXPECT_EQ(frameScopeRequests, 1);
}

TEST_F(ChromeViewTest, AConfirmationClosesBeforeTheActionRunsAndATapOutsideRunsNothing)
{
    makeFixture();
    makeView();
    const auto cancel = chromeAction<CancelAiSegmentationToolActionWithConfirmation>(
        QStringLiteral("Cancel Segmentation"), QStringLiteral("Sure?"));
    activateToolWith({cancel});
    IconActionButton *face = nullptr;
    for (auto *candidate : view->bottomBlock()->findChildren<IconActionButton *>()) {
        if (candidate->isVisibleTo(&host))
            face = candidate;
    }
    ASSERT_TRUE(face);

    click(face);
    settle();
    auto *dialog = find(QStringLiteral("editor-confirmation"));
    ASSERT_TRUE(dialog);
    QTest::mouseClick(dialog->parentWidget(), Qt::LeftButton, {}, QPoint(2, 2));
    settle();
    EXPECT_FALSE(fixture->tool->handler->lastAction);

    bool dialogOpenWhenActionRan = true;
    fixture->tool->handler->respond = [&](const QString &call,
                                          const ToolStatePtr &) -> OptionalToolStateStream {
        if (call == QLatin1String("onToolActionSelected")) {
            auto *open = find(QStringLiteral("editor-confirmation"));
            dialogOpenWhenActionRan = open && open->isVisible();
        }
        return std::nullopt;
    };
    click(face);
    settle();
    click(find(QStringLiteral("editor-confirmation-confirm")));
    // The kit's button runs its action once its press has sunk.
    EXPECT_TRUE(
        testing_support::waitUntil([&] { return bool(fixture->tool->handler->lastAction); }, 2000));
    EXPECT_EQ(fixture->tool->handler->lastAction, cancel);
    EXPECT_FALSE(dialogOpenWhenActionRan);
}

TEST_F(ChromeViewTest, TheGroupedSheetPicksAnOptionAndItsHeightIsDraggedWithinLimits)
{
    makeFixture();
    makeView();
    const auto select = chromeAction<SelectObjectAction>(
        ObjectClassSelection{QStringLiteral("1"), {{"1", "Car"}, {"2", "Bus"}}});
    activateToolWith({select});
    TextActionButton *button = nullptr;
    for (auto *candidate : view->bottomBlock()->findChildren<TextActionButton *>()) {
        if (candidate->isVisibleTo(&host) && candidate->shownText() == QLatin1String("CAR"))
            button = candidate;
    }
    click(button);
    settle();
    auto *sheet = find(QStringLiteral("editor-grouped-option-sheet"));
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->height(), 360);

    const auto drag = [sheet](int dy) {
        const QPointF start(sheet->width() / 2.0, 10);
        const QPointF startGlobal = sheet->mapToGlobal(start);
        QMouseEvent press(QEvent::MouseButtonPress, start, startGlobal, Qt::LeftButton,
                          Qt::LeftButton, {});
        QApplication::sendEvent(sheet, &press);
        QMouseEvent move(QEvent::MouseMove, start + QPointF(0, dy), startGlobal + QPointF(0, dy),
                         Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(sheet, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, start + QPointF(0, dy),
                            startGlobal + QPointF(0, dy), Qt::LeftButton, Qt::NoButton, {});
        QApplication::sendEvent(sheet, &release);
    };
    drag(300);
    EXPECT_EQ(sheet->height(), 180);
    drag(-600);
    EXPECT_EQ(sheet->height(), 540);

    auto *picker = sheet->findChild<GroupedOptionsSelectionWidget *>();
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->rowTexts(), (QStringList{"# ", "* Car", "Bus"}));
    Q_EMIT picker->list()->itemClicked(picker->list()->item(2));
    settle();
    EXPECT_EQ(fixture->tool->handler->lastOption, QVariant("2"));
    EXPECT_FALSE(find(QStringLiteral("editor-grouped-option-sheet"))->isVisible());
}

TEST_F(ChromeViewTest, AToolRowOfThreePlainButtonsGetsTheFillerAfterTheFirst)
{
    makeFixture();
    NonCanvasElementsViewApp::Config config;
    config.toolActionsRowConfig.splitRowWithFiller = true;
    makeView(config);
    activateToolWith({chromeAction<ToolActionGoBack>(), chromeAction<ToolActionInvertSelection>(),
                      chromeAction<ToolActionSelectAll>()});
    const auto row = toolRowWidgets();
    ASSERT_EQ(row.size(), 4u);
    EXPECT_EQ(static_cast<TextActionButton *>(row[0])->shownText(), "BACK");
    EXPECT_EQ(row[1]->objectName(), "editor-tool-actions-filler");
    EXPECT_EQ(static_cast<TextActionButton *>(row[2])->shownText(), "INVERT");
}

TEST_F(ChromeViewTest, AStretchingButtonMakesTheFillerUnnecessary)
{
    makeFixture();
    NonCanvasElementsViewApp::Config config;
    config.toolActionsRowConfig.splitRowWithFiller = true;
    makeView(config);
    activateToolWith(
        {chromeAction<ToolActionGoBack>(), chromeAction<PolygonToolActionAddSegment>()});
    const auto row = toolRowWidgets();
    ASSERT_EQ(row.size(), 2u);
    EXPECT_EQ(row[0]->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    EXPECT_EQ(row[1]->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    EXPECT_GT(row[1]->width(), row[0]->width());
}

TEST_F(ChromeViewTest, SubmitLeadsTheUndoColumnAndTheOtherAnnotationsControlFollowsIt)
{
    SubmitEditorActionCubit submit(showSubmitWheneverToolCanBeDeactivated);
    actions = {&submit};
    makeFixture({fakeFigure("a")});
    NonCanvasElementsViewApp::Config config;
    config.editorActionConfigs = {CommonSubmitButtonConfig::buildSubmitButtonConfig(submit)};
    config.locationResolver =
        std::make_shared<AnnotationEditorPopUpEditorElementsLocationResolver>();
    config.showOtherAnnotationsControls = true;
    makeView(config);
    activateToolWith({chromeAction<ToggleSizeLockCuboidToolAction>(),
                      chromeAction<CloneTrackCuboidToolAction>()});
    auto *column = view->undoRedoColumn()->layout();
    QStringList names;
    for (int index = 0; index < column->count(); ++index)
        names << column->itemAt(index)->widget()->objectName();
    ASSERT_GE(names.size(), 6);
    EXPECT_EQ(names.mid(0, 2),
              (QStringList{"CommonSubmitButtonConfig", "other-annotations-control"}));
    EXPECT_EQ(names.mid(names.size() - 2), (QStringList{"editor-undo", "editor-redo"}));

    click(find(QStringLiteral("CommonSubmitButtonConfig")));
    settle();
    EXPECT_EQ(submit.state().submissionCount, 1);
}

TEST_F(ChromeViewTest, OtherAnnotationsRowsAndShowAll)
{
    makeFixture(
        {fakeFigure("a"), fakeFigure("b"), FigurePtr(std::make_shared<OtherFakeFigure>("c"))});
    NonCanvasElementsViewApp::Config config;
    config.showOtherAnnotationsControls = true;
    makeView(config);
    EXPECT_EQ(otherAnnotationFigureTypes(fixture->editor->state()),
              (std::vector<FigureType>{typeid(FakeFigure), typeid(OtherFakeFigure)}));

    auto *control = find<OtherAnnotationsControl>(QStringLiteral("other-annotations-control"));
    ASSERT_TRUE(control);
    click(control->face());
    settle();
    ASSERT_TRUE(find(QStringLiteral("other-annotations-menu")));
    click(find(QStringLiteral("other-annotations-type-FakeFigure")));
    settle();
    click(find(QStringLiteral("other-annotations-type-OtherFakeFigure")));
    settle();
    EXPECT_EQ(fixture->editor->state().nonSelectedStateCorrections.hiddenFigureTypes().size(), 2u);
    auto *all = find(QStringLiteral("other-annotations-all"));
    ASSERT_TRUE(all);
    const auto rows = otherAnnotationsTypeRows(fixture->editor->state());
    EXPECT_TRUE(std::none_of(rows.begin(), rows.end(), [](const auto &row) { return row.shown; }));
    click(all);
    settle();
    EXPECT_TRUE(fixture->editor->state().nonSelectedStateCorrections.hiddenFigureTypes().empty());

    find<QSlider>(QStringLiteral("other-annotations-opacity"))->setValue(250);
    settle();
    EXPECT_DOUBLE_EQ(fixture->editor->state().nonSelectedStateCorrections.extraOpacityModifier(),
                     0.25);

    // The figure being edited does not contribute its type.
    fixture->editor->onFigureActivated(fixture->editor->state().figures[2]);
    settle();
    EXPECT_EQ(otherAnnotationFigureTypes(fixture->editor->state()),
              (std::vector<FigureType>{typeid(FakeFigure)}));
}

TEST_F(ChromeViewTest, ADragStepTouchesNoControl)
{
    makeFixture();
    makeView();
    activateToolWith({chromeAction<ToolActionGoBack>(), chromeAction<ToolActionDone>()});
    fixture->tool->publishStep(1, 4, false);
    settle();
    EXPECT_EQ(view->lastRenderCreatedControls(), 0);
}

TEST_F(ChromeViewTest, TheBusyOverlayCoversTheEditorAndTheSkipBoxSitsTopRight)
{
    FakeEditorAction skip(QStringLiteral("SkipWorkEditorActionCubit"));
    actions = {&skip};
    makeFixture();
    NonCanvasElementsViewApp::Config config;
    config.padding = QMargins(10, 20, 30, 40);
    makeView(config);
    EXPECT_FALSE(view->overlay()->isVisible());
    ASSERT_TRUE(view->skipBox()->isVisible());
    const QRect area = host.rect().marginsRemoved(config.padding);
    EXPECT_EQ(view->skipBox()->geometry().topRight(), QPoint(area.right() - 16, area.top() + 24));
    EXPECT_EQ(view->skipBox()->width(), 100);
    EXPECT_EQ(view->undoRedoColumn()->pos(), QPoint(area.left() + 8, area.top() + 72));
    EXPECT_EQ(view->bottomBlock()->geometry().bottom(), area.bottom());

    auto busy = fixture->editor->state();
    busy.editorActivityIndicator = ActivityIndicatorConfig{QStringLiteral("Saving")};
    view->render(busy);
    EXPECT_TRUE(view->overlay()->isVisible());
    EXPECT_EQ(view->overlay()->geometry(), area);
    EXPECT_TRUE(view->overlay()->findChild<QWidget *>(QStringLiteral("editor-activity-indicator")));

    host.resize(700, 500);
    settle();
    EXPECT_EQ(view->overlay()->geometry(), host.rect().marginsRemoved(config.padding));
}

TEST_F(ChromeViewTest, TheBusyOverlayShowsItsMessageOrOnlyTheIcon)
{
    makeFixture();
    makeView();
    auto nonFigure = std::make_shared<FakeNonFigureTool::State>(QStringLiteral("t"));
    const NonCanvasElementsWidgetsResolver resolver(
        AnnotationEditorTheme::buildCommonAnnotationEditorTheme());
    QWidget parent;
    auto *withMessage = resolver.createActivityIndicatorWidget(
        ActivityIndicatorEditorLayoutElementPresentation(
            ActivityIndicatorConfig{QStringLiteral("Loading")}),
        &parent);
    auto *withoutMessage = resolver.createActivityIndicatorWidget(
        ActivityIndicatorEditorLayoutElementPresentation(ActivityIndicatorConfig{}), &parent);
    EXPECT_TRUE(
        withMessage->findChild<QWidget *>(QStringLiteral("editor-activity-indicator-message")));
    EXPECT_FALSE(
        withoutMessage->findChild<QWidget *>(QStringLiteral("editor-activity-indicator-message")));
}

TEST(ChromeControls, OptionItemsFollowTheirFlagGroupedItemsAreAlwaysEnabledWrongKindsFail)
{
    EditorFixture fixture(EditorFixture::Options{});
    const NonCanvasElementsWidgetsResolver resolver(
        AnnotationEditorTheme::buildCommonAnnotationEditorTheme());
    const EditorChromeContext context{fixture.editor.get(), {}, {}, fixture.reports};
    QWidget parent;
    const auto classify = chromeAction<ClassifyPolyline2dEdgeToolAction>(
        EdgeClassificationChoice{"Lane", {"solid"}, std::nullopt, false});
    ItemWithOptionsPresentation disabledItem;
    disabledItem.button = TextButtonPresentation(QStringLiteral("Lane:  - "));
    disabledItem.enabled = false;
    EXPECT_FALSE(resolver
                     .createFigureWidget(
                         context,
                         makeLayoutElement<ToolActionEditorLayoutElement>(
                             classify, makePresentation<ItemWithOptionsPresentation>(disabledItem)),
                         &parent)
                     ->isEnabled());
    ItemWithGroupedOptionsPresentation grouped;
    grouped.button = TextButtonPresentation(QStringLiteral("Car"));
    grouped.enabled = false;
    EXPECT_TRUE(
        resolver
            .createFigureWidget(context,
                                makeLayoutElement<ToolActionEditorLayoutElement>(
                                    chromeAction<SelectObjectAction>(ObjectClassSelection{}),
                                    makePresentation<ItemWithGroupedOptionsPresentation>(grouped)),
                                &parent)
            ->isEnabled());
    try {
        (void)resolver.createFigureWidget(
            context,
            makeLayoutElement<ToolActionEditorLayoutElement>(
                classify, makePresentation<IconButtonPresentation>(EditorIcon{0xF00C})),
            &parent);
        FAIL() << "a wrong presentation kind was accepted";
    } catch (const std::logic_error &error) {
        EXPECT_TRUE(
            QString::fromUtf8(error.what())
                .startsWith(
                    "Unsupported presentation (action: ClassifyPolyline2dEdgeToolAction): "));
    }
    EXPECT_THROW(
        (void)resolver.createFigureWidget(
            context,
            makeLayoutElement<ToolActionEditorLayoutElement>(
                chromeAction<CancelAiSegmentationToolActionWithConfirmation>(QString(), QString()),
                makePresentation<IconButtonPresentation>(EditorIcon{0xF00D})),
            &parent),
        std::logic_error);
}

TEST(ChromeControls, AnErrorOfAButtonsActionIsReportedAndStaysInTheButton)
{
    auto reports = std::make_shared<CaptureReportSink>();
    QWidget parent;
    auto *button = ActionButtonPresentationWidgetFactory::buildButtonPresentationWidget(
        AnnotationEditorTheme::buildCommonAnnotationEditorTheme(),
        [] { throw std::runtime_error("boom"); },
        makePresentation<IconButtonPresentation>(EditorIcon{0xF00C}), reports, &parent);
    parent.show();
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(24, 24));
    EXPECT_TRUE(reports->hasErrorContaining("boom"));
}

TEST(ChromeViewConfiguration, AResolverWithoutTheNeededLocationsIsRefused)
{
    struct NarrowResolver final : NonCanvasElementsLocationResolverApp
    {
        std::vector<EditorLocationApp> allPossibleLocations() const override
        {
            return {EditorLocationApp::toolActions, EditorLocationApp::undoRedo};
        }
    };
    EditorFixture fixture(EditorFixture::Options{});
    QWidget host;
    NonCanvasElementsViewApp::Config config;
    config.locationResolver = std::make_shared<NarrowResolver>();
    EXPECT_THROW(NonCanvasElementsViewApp(*fixture.editor, host, config), std::invalid_argument);
}

TEST(GroupedOptionsSelectionWidget, FiltersByLabelIgnoringCase)
{
    GroupedOptionsSelectionWidget::Options options;
    options.categories = {{"Vehicles", {QVariant("car"), QVariant("bus")}},
                          {"People", {QVariant("walker"), QVariant("rider")}},
                          {"Empty", {}}};
    options.label = [](const QVariant &value) {
        return value.toString() + QStringLiteral(" label");
    };
    options.selected = QVariant("bus");
    QVariant chosen;
    options.onSelected = [&chosen](const QVariant &value) { chosen = value; };
    GroupedOptionsSelectionWidget picker(options);
    EXPECT_EQ(picker.rowTexts(), (QStringList{"# Vehicles", "car label", "* bus label", "# People",
                                              "walker label", "rider label", "# Empty"}));
    picker.searchField()->setText(QStringLiteral("RIDER"));
    EXPECT_EQ(picker.rowTexts(), (QStringList{"# People", "rider label"}));
    picker.searchField()->setText(QStringLiteral("nothing"));
    EXPECT_TRUE(picker.rowTexts().isEmpty());
    EXPECT_FALSE(picker.findChild<QWidget *>(QStringLiteral("grouped-options-empty"))->isHidden());
    picker.searchField()->clear();
    EXPECT_EQ(picker.rowTexts().size(), 7);
    Q_EMIT picker.list()->itemClicked(picker.list()->item(1));
    EXPECT_EQ(chosen, QVariant("car"));
    Q_EMIT picker.list()->itemClicked(picker.list()->item(0));
    EXPECT_EQ(chosen, QVariant("car"));
}

TEST(EditorActionButtons, TextAndIconButtonsFollowTheirPresentations)
{
    (void)kestrum::ui_kit::UIKitFonts::ensureLoaded();
    const auto theme = AnnotationEditorTheme::buildCommonAnnotationEditorTheme();
    for (const auto feedback : {TouchFeedback::pressAnimation, TouchFeedback::ripple}) {
        SCOPED_TRACE(touchFeedbackText(feedback).toStdString());
        int presses = 0;
        ActionButtonOptions enabled{[&presses] { ++presses; }, theme.actionButtonsTheme, feedback};
        ActionButtonOptions disabled{{}, theme.actionButtonsTheme, feedback};

        TextActionButton blank(enabled, TextButtonPresentation(QString()));
        EXPECT_EQ(blank.sizeHint().width(), 0);
        TextActionButton label(enabled, TextButtonPresentation(QStringLiteral("Save point")));
        EXPECT_EQ(label.shownText(), "SAVE POINT");
        EXPECT_EQ(label.sizeHint().height(), 48);
        EXPECT_FALSE(
            TextActionButton(disabled, TextButtonPresentation(QStringLiteral("x"))).isEnabled());

        IconActionButton square(enabled, IconButtonPresentation(EditorIcon{0xF00C}));
        EXPECT_EQ(square.sizeHint(), QSize(48, 48));
        IconButtonPresentation withText(EditorIcon{0xF00C});
        withText.label = QStringLiteral("Done");
        EXPECT_GT(IconActionButton(enabled, withText).sizeHint().width(), 48);
        IconButtonPresentation badged(EditorIcon{0xF126});
        badged.iconColor = QColor(Qt::yellow);
        badged.overlayIcon = OverlayIconInfo{EditorIcon{0xF715, true}, std::nullopt};
        EXPECT_EQ(IconActionButton(enabled, badged).badgeColor(), QColor(Qt::yellow));
        EXPECT_FALSE(IconActionButton(disabled, badged).isEnabled());

        square.show();
        QTest::mouseClick(&square, Qt::LeftButton, {}, QPoint(24, 24));
        EXPECT_EQ(presses, 1);
    }
}

TEST_F(ChromeViewTest, LightAndDarkScreenshotsOfTheChrome)
{
    SubmitEditorActionCubit submit(showSubmitWheneverToolCanBeDeactivated);
    FakeEditorAction visualization(QStringLiteral("ChangeVisualizationEditorActionCubit"));
    actions = {&submit, &visualization};
    makeFixture({fakeFigure("a"), FigurePtr(std::make_shared<OtherFakeFigure>("b"))});
    NonCanvasElementsViewApp::Config config;
    config.editorActionConfigs = {
        CommonSubmitButtonConfig::buildSubmitButtonConfig(submit),
        EditorActionConfig::of<PlainEditorActionState>(
            visualization, [](const PlainEditorActionState &state) {
                return std::make_shared<const EditorActionEditorLayoutElement>(
                    state.actionKey, makePresentation<IconButtonPresentation>(EditorIcon{0xF1DE}));
            })};
    config.showOtherAnnotationsControls = true;
    config.toolActionsRowConfig.splitRowWithFiller = true;
    auto *canvas = new QWidget(&host);
    canvas->setAutoFillBackground(true);
    QPalette canvasPalette = canvas->palette();
    canvasPalette.setColor(QPalette::Window, QColor(32, 36, 44));
    canvas->setPalette(canvasPalette);
    canvas->setGeometry(host.rect());
    makeView(config);
    activateToolWith({chromeAction<ToolActionRemoveFigure>(), chromeAction<BrushSizeAction>(20),
                      chromeAction<ToolActionToggleMoveMode>(true),
                      chromeAction<ToolActionGoBack>(), chromeAction<ToolActionDone>(true)});
    find<OtherAnnotationsControl>(QStringLiteral("other-annotations-control"))->openMenu();
    settle();
    const QString folder = qEnvironmentVariableIsSet("HALVANE_SCREENSHOT_DIR")
                               ? qEnvironmentVariable("HALVANE_SCREENSHOT_DIR")
                               : QDir::temp().filePath(QStringLiteral("halvane-editor-chrome"));
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const bool dark : {false, true}) {
        kestrum::ui_kit::UIKitTheme::install(&host,
                                             dark ? kestrum::ui_kit::UIKitTheme::getDarkTheme()
                                                  : kestrum::ui_kit::UIKitTheme::getLightTheme());
        settle();
        const QImage shot = host.grab().toImage();
        EXPECT_FALSE(shot.isNull());
        const QString path =
            QDir(folder).filePath(dark ? QStringLiteral("editor_chrome_dark.png")
                                       : QStringLiteral("editor_chrome_light.png"));
        EXPECT_TRUE(shot.save(path));
    }

    // The brush size sheet over the chrome, in both modes.
    QTest::keyClick(find(QStringLiteral("other-annotations-menu")), Qt::Key_Escape);
    settle();
    TextActionButton *size = nullptr;
    for (auto *candidate : view->bottomBlock()->findChildren<TextActionButton *>()) {
        if (candidate->isVisibleTo(&host) && candidate->shownText() == QLatin1String("SIZE: 20"))
            size = candidate;
    }
    click(size);
    settle();
    ASSERT_TRUE(find(QStringLiteral("editor-option-sheet")));
    for (const bool dark : {false, true}) {
        kestrum::ui_kit::UIKitTheme::install(&host,
                                             dark ? kestrum::ui_kit::UIKitTheme::getDarkTheme()
                                                  : kestrum::ui_kit::UIKitTheme::getLightTheme());
        settle();
        EXPECT_TRUE(host.grab().toImage().save(
            QDir(folder).filePath(dark ? QStringLiteral("editor_chrome_option_sheet_dark.png")
                                       : QStringLiteral("editor_chrome_option_sheet_light.png"))));
    }
}

} // namespace
} // namespace annotation_editor
