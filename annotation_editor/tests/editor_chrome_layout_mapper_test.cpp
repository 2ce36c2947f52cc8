#include "annotation_editor/editor/chrome/non_canvas_editor_elements_mapper.h"
#include "annotation_editor/editor_actions/submit_editor_action_cubit.h"
#include "annotation_editor/editor_actions/submit_editor_action_cubit_provider.h"
#include "annotation_editor/tools/common/lidar_tool_actions.h"
#include "annotation_editor/tests/editor_test_support.h"

#include <gtest/gtest.h>

namespace annotation_editor {
namespace {
using namespace annotation_editor::test;

// A compact text of a layout: one line per location, each element by its class and the
// presentation's text or key.
QString layoutGoldenText(const EditorLayout<EditorLocationApp> &layout)
{
    QStringList lines;
    for (const auto &[location, elements] : layout) {
        QStringList names;
        for (const auto &entry : elements) {
            QString name = entry.element->typeName();
            if (const auto text = entry.element->presentation().as<TextButtonPresentation>())
                name += QLatin1Char('[') + text->text + QLatin1Char(']');
            else if (const auto icon = entry.element->presentation().as<IconButtonPresentation>())
                name += QStringLiteral("[U+") +
                        QString::number(icon->icon.codePoint, 16).toUpper() + QLatin1Char(']');
            else if (const auto note = entry.element->presentation().as<UserNotePresentation>())
                name += QLatin1Char('[') + note->message + QLatin1Char(']');
            else if (const auto busy = entry.element->presentation()
                                           .as<ActivityIndicatorEditorLayoutElementPresentation>())
                name +=
                    QLatin1Char('[') + busy->config.message.value_or(QString()) + QLatin1Char(']');
            names << name;
        }
        lines << editorLocationAppText(location).mid(18) + QStringLiteral(": ") +
                     names.join(QStringLiteral(", "));
    }
    return lines.join(QLatin1Char('\n'));
}

template <typename A, typename... Args> ToolActionPtr layoutAction(Args &&...args)
{
    return ToolActionPtr(std::make_shared<const A>(std::forward<Args>(args)...));
}

class LayoutMapperTest : public ::testing::Test
{
protected:
    NonCanvasEditorElementsMapper<EditorLocationApp> mapper(
        bool hideCreationWhileActive, bool showUndoRedo,
        std::shared_ptr<const NonCanvasElementsLocationResolver<EditorLocationApp>> resolver = {})
    {
        const auto theme = AnnotationEditorTheme::buildCommonAnnotationEditorTheme();
        auto presentations = std::make_shared<const NonCanvasElementsPresentationResolver>(
            configs,
            std::make_shared<TextButtonFigureToolButtonToPresentationMapper>(
                ToolTextConfigurationMap{{"FakeFigure", {"Add fake"}},
                                         {"OtherFakeFigure", {"Add other"}}},
                theme),
            std::make_shared<DefaultToolActionToPresentationMapper>(theme), reports);
        return NonCanvasEditorElementsMapper<EditorLocationApp>(
            {resolver ? resolver : std::make_shared<NonCanvasElementsLocationResolverApp>(),
             presentations, hideCreationWhileActive, showUndoRedo});
    }

    static EditorCubitState idleState()
    {
        EditorCubitState state;
        state.supportedFigureTypes = {{typeid(FakeFigure), IdleFigureToolState{true}},
                                      {typeid(OtherFakeFigure), IdleFigureToolState{false}}};
        return state;
    }

    static EditorCubitState withActiveTool(std::vector<ToolActionPtr> actions)
    {
        auto state = idleState();
        state.supportedFigureTypes[0].second = ActiveFigureToolState{};
        state.activeFigureToolState = FigureToolStatePtr(
            editState(typeid(FakeFigure), fakeFigure("a"), 0, {}, std::move(actions)));
        return state;
    }

    std::shared_ptr<CaptureReportSink> reports = std::make_shared<CaptureReportSink>();
    std::vector<EditorActionConfig> configs;
};

TEST_F(LayoutMapperTest, AnIdleEditorGetsCreationButtonsAndUndoRedoOnly)
{
    EXPECT_EQ(layoutGoldenText(mapper(true, true).getLayout(idleState())),
              "toolActions: CreateFigureEditorLayoutElement[Add fake], "
              "CreateFigureEditorLayoutElement[Add other]\n"
              "undoRedo: UndoEditorLayoutElement[U+F0E2], RedoEditorLayoutElement[U+F01E]\n"
              "editorActionsRight: \neditorActionsLeft: \nsideToolsPanel: \noverlay: \n"
              "extraInfo: \nskip: ");
    const auto withoutUndo = mapper(true, false).getLayout(idleState());
    EXPECT_TRUE(layoutAt(withoutUndo, EditorLocationApp::undoRedo).empty());
}

TEST_F(LayoutMapperTest, AnActiveFigureToolPlacesItsActionsByClass)
{
    const auto state = withActiveTool(
        {layoutAction<ToolActionGoBack>(), layoutAction<ToolActionDone>(),
         layoutAction<LidarToolActionUndo>(), layoutAction<ToolActionRemoveFigure>()});
    EXPECT_EQ(layoutGoldenText(mapper(true, true).getLayout(state)),
              "toolActions: ToolActionEditorLayoutElement[Back]\n"
              "undoRedo: ToolActionEditorLayoutElement[LidarToolActionUndo], "
              "UndoEditorLayoutElement[U+F0E2], RedoEditorLayoutElement[U+F01E]\n"
              "editorActionsRight: ToolActionEditorLayoutElement[U+F00C]\n"
              "editorActionsLeft: ToolActionEditorLayoutElement[U+F1F8]\n"
              "sideToolsPanel: \noverlay: \nextraInfo: \nskip: ");
    EXPECT_TRUE(reports->hasMessageStartingWith(
        "Tool action does not have presentation: LidarToolActionUndo"));

    const auto kept = mapper(false, false).getLayout(state);
    const auto &creation = layoutAt(kept, EditorLocationApp::toolActions);
    ASSERT_EQ(creation.size(), 3u);
    const auto active = creation[0].element.as<CreateFigureEditorLayoutElement>();
    ASSERT_TRUE(active);
    EXPECT_TRUE(std::holds_alternative<ActiveFigureToolState>(active->figureToolState()));
}

TEST_F(LayoutMapperTest, ExtraInfoIndicatorsAndANonFigureToolTakePrecedenceAsSpecified)
{
    auto state = withActiveTool({layoutAction<ToolActionGoBack>()});
    auto figureState =
        std::static_pointer_cast<FakeEditToolState>(state.activeFigureToolState->clone());
    figureState->extraInfoList = {{"Click a point"},
                                  {"odd", static_cast<ExtraInfo::Kind>(42)},
                                  {"Too close", ExtraInfo::Kind::error}};
    figureState->activityIndicator = ActivityIndicatorConfig{QStringLiteral("figure busy")};
    state.activeFigureToolState = FigureToolStatePtr(figureState);
    auto nonFigure = std::make_shared<FakeNonFigureTool::State>(QStringLiteral("tool"));
    nonFigure->toolActions = {layoutAction<ToolActionSelectAll>()};
    nonFigure->activityIndicator = ActivityIndicatorConfig{QStringLiteral("non-figure busy")};
    state.activeNonFigureToolState = NonFigureToolStatePtr(nonFigure);
    state.editorActivityIndicator = ActivityIndicatorConfig{QStringLiteral("editor busy")};

    const auto layout = mapper(true, false).getLayout(state);
    EXPECT_EQ(
        layoutGoldenText(layout),
        "toolActions: ToolActionEditorLayoutElement[All]\nundoRedo: \n"
        "editorActionsRight: \neditorActionsLeft: \nsideToolsPanel: \n"
        "overlay: ActivityIndicatorEditorLayoutElement[non-figure busy]\n"
        "extraInfo: ExtraInfoEditorLayoutElement[Click a point], ExtraInfoEditorLayoutElement\n"
        "skip: ");
    EXPECT_TRUE(reports->hasErrorContaining("Extra info not supported: odd"));

    state.activeNonFigureToolState = {};
    EXPECT_EQ(layoutAt(mapper(true, false).getLayout(state), EditorLocationApp::overlay)
                  .at(0)
                  .element->presentation(),
              makePresentation<ActivityIndicatorEditorLayoutElementPresentation>(
                  ActivityIndicatorConfig{QStringLiteral("figure busy")}));
}

TEST_F(LayoutMapperTest, EditorActionsArePlacedByKeyOnlyWhileAvailable)
{
    SubmitEditorActionCubit submit;
    configs = {CommonSubmitButtonConfig::buildSubmitButtonConfig(submit)};
    auto state = withActiveTool({layoutAction<ToolActionGoBack>(),
                                 layoutAction<ChangeScopeCuboidToolAction>(CuboidScopeChoice{})});
    SubmitEditorActionState available;
    available.isAvailable = true;
    state.editorActionStates = {EditorActionStatePtr(std::make_shared<SubmitEditorActionState>()),
                                EditorActionStatePtr(std::make_shared<PlainEditorActionState>(
                                    QStringLiteral("FlagEditorActionCubit"), true))};
    EXPECT_TRUE(layoutAt(mapper(true, true).getLayout(state), EditorLocationApp::editorActionsRight)
                    .empty());

    state.editorActionStates[0] =
        EditorActionStatePtr(std::make_shared<SubmitEditorActionState>(available));
    EXPECT_EQ(layoutGoldenText(mapper(true, true).getLayout(state)),
              "toolActions: ToolActionEditorLayoutElement[Back]\n"
              "undoRedo: ToolActionEditorLayoutElement[ChangeScopeCuboidToolAction], "
              "UndoEditorLayoutElement[U+F0E2], RedoEditorLayoutElement[U+F01E]\n"
              "editorActionsRight: EditorActionEditorLayoutElement[U+F1D8]\n"
              "editorActionsLeft: EditorActionEditorLayoutElement[FlagEditorActionCubit]\n"
              "sideToolsPanel: \noverlay: \nextraInfo: \nskip: ");
    EXPECT_TRUE(reports->hasMessageStartingWith(
        "Editor action does not have layout element: FlagEditorActionCubit"));

    EXPECT_EQ(layoutGoldenText(
                  mapper(true, true,
                         std::make_shared<AnnotationEditorPopUpEditorElementsLocationResolver>())
                      .getLayout(state))
                  .section('\n', 1, 2),
              "undoRedo: ToolActionEditorLayoutElement[ChangeScopeCuboidToolAction], "
              "EditorActionEditorLayoutElement[U+F1D8], UndoEditorLayoutElement[U+F0E2], "
              "RedoEditorLayoutElement[U+F01E]\n"
              "editorActionsRight: ");

    state.editorActionStates.push_back(EditorActionStatePtr(
        std::make_shared<PlainEditorActionState>(QStringLiteral("UnknownAction"), true)));
    try {
        (void)mapper(true, true).getLayout(state);
        FAIL() << "expected the layout to fail";
    } catch (const std::invalid_argument &error) {
        EXPECT_STREQ(error.what(),
                     "Location not provided for PlainEditorActionState with key: UnknownAction");
    }
}

TEST(EditorLocationApp, LocationsPrintWithTheEnumerationName)
{
    EXPECT_EQ(editorLocationAppText(EditorLocationApp::editorActionsLeft),
              "EditorLocationApp.editorActionsLeft");
    EXPECT_EQ(NonCanvasElementsLocationResolverApp().allPossibleLocations().size(), 8u);
}

} // namespace
} // namespace annotation_editor
