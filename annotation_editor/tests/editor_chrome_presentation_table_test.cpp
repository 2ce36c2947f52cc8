#include "annotation_editor/editor/chrome/editor_chrome_glyphs.h"
#include "annotation_editor/editor/chrome/tool_action_presentation_mappers.h"
#include "annotation_editor/editor/widgets/colors/image_color_controls.h"
#include "annotation_editor/tools/common/lidar_tool_actions.h"
#include "annotation_editor/tools/common/tool_actions_2d.h"
#include "annotation_editor/tests/editor_test_support.h"

#include "kestrum_ui_kit/theme/ui_kit_fonts.h"

#include <QRawFont>

#include <gtest/gtest.h>

#include <set>

namespace annotation_editor {
namespace {
using namespace annotation_editor::test;

const QColor kTableHighlighted = QColor::fromRgba(0xFFA422E1);
const QColor kTableRegular = QColor::fromRgba(0xFF676B73);
const QColor kTableBlack = QColor::fromRgba(0xFF000000);
const QColor kTableGreen = QColor::fromRgba(0xFF00FF00);
const QColor kTableRed = QColor::fromRgba(0xFFFF6B6B);

template <typename A, typename... Args> ToolActionPtr tableAction(Args &&...args)
{
    return ToolActionPtr(std::make_shared<const A>(std::forward<Args>(args)...));
}

PresentationPtr tableIcon(char32_t glyph, const QString &tooltip = {},
                          std::optional<QColor> background = std::nullopt,
                          std::optional<QColor> iconColor = std::nullopt)
{
    IconButtonPresentation button(EditorIcon{glyph});
    if (!tooltip.isEmpty())
        button.tooltip = EditorLayoutElementTooltipInfo{tooltip};
    button.backgroundColor = background;
    button.iconColor = iconColor;
    return makePresentation<IconButtonPresentation>(button);
}

TextButtonPresentation tableTextButton(const QString &text, const QColor &background,
                                       bool expand = false)
{
    TextButtonPresentation button(text);
    button.backgroundColor = background;
    button.expandInRow = expand;
    return button;
}

PresentationPtr tableText(const QString &label, const QColor &background, bool expand = false)
{
    return makePresentation<TextButtonPresentation>(tableTextButton(label, background, expand));
}

class FakeUnknownToolAction final : public ToolAction
{
};

struct TablePresentationRow
{
    const char *name;
    ToolActionPtr action;
    PresentationPtr expected;
};

std::vector<TablePresentationRow> tableIconRows()
{
    return {
        {"StartAiSegmentationAction", tableAction<StartAiSegmentationAction>(),
         tableIcon(0xF890, "AI-assisted segmentation")},
        {"ContractMaskAction", tableAction<ContractMaskAction>(),
         tableIcon(0xE0A5, "Shrink mask by one pixel ([)")},
        {"ExpandMaskAction", tableAction<ExpandMaskAction>(),
         tableIcon(0xF31D, "Grow mask by one pixel (])")},
        {"ApplyScissorSplitAction", tableAction<ApplyScissorSplitAction>(),
         tableIcon(0xF00C, "Split mask along the cut line (Enter)")},
        {"FillHolesAction", tableAction<FillHolesAction>(),
         tableIcon(0xF576, "Fill holes in mask")},
        {"ClosePolygonAction", tableAction<ClosePolygonAction>(),
         tableIcon(0xF00C, "Close polygon (Enter)")},
        {"PolygonToolActionDuplicate", tableAction<PolygonToolActionDuplicate>(),
         tableIcon(0xF24D, "Duplicate (Ctrl/Cmd+D)")},
        {"UseOtherFrameAsReferenceCuboidToolAction",
         tableAction<UseOtherFrameAsReferenceCuboidToolAction>(),
         tableIcon(0xF0C5, "Copy from another frame")},
        {"CancelAiSegmentationToolAction", tableAction<CancelAiSegmentationToolAction>(),
         tableIcon(0xF00D, "Cancel")},
        {"ConfirmAiSegmentationToolAction", tableAction<ConfirmAiSegmentationToolAction>(),
         tableIcon(0xF00C, "Confirm")},
        {"SwitchToRectModeAiSegmentationToolAction",
         tableAction<SwitchToRectModeAiSegmentationToolAction>(), tableIcon(0xF5EF, "Box mode")},
        {"SwitchToPointModeAiSegmentationToolAction",
         tableAction<SwitchToPointModeAiSegmentationToolAction>(), tableIcon(0xF3C5, "Point mode")},
        {"ToolActionSwapDirection", tableAction<ToolActionSwapDirection>(),
         tableIcon(0xF883, "Toggle direction")},
        {"ToolActionCopy", tableAction<ToolActionCopy>(), tableIcon(0xF0C5)},
        {"ToolActionStartEditing", tableAction<ToolActionStartEditing>(),
         tableIcon(0xF303, "Edit")},
        {"ToolActionRemoveFigure", tableAction<ToolActionRemoveFigure>(),
         tableIcon(0xF1F8, "Delete")},
        {"ToolActionCompleteStep", tableAction<ToolActionCompleteStep>(), tableIcon(0xF00C)},
        {"NextMaskAiSegmentationToolAction", tableAction<NextMaskAiSegmentationToolAction>(),
         tableIcon(0xF054, "Next mask", kTableBlack, kTableRegular)},
        {"PreviousMaskAiSegmentationToolAction",
         tableAction<PreviousMaskAiSegmentationToolAction>(),
         tableIcon(0xF053, "Previous mask", kTableBlack, kTableRegular)},
    };
}

std::vector<TablePresentationRow> tableStateRows()
{
    return {
        {"ToggleMaskOverrideAction override",
         tableAction<ToggleMaskOverrideAction>(MaskOverrideMode::overrideOtherMasks),
         tableIcon(
             0xF5BF,
             "Override other masks: new strokes claim overlapping pixels (press O to disable)",
             kTableHighlighted)},
        {"ToggleMaskOverrideAction keep",
         tableAction<ToggleMaskOverrideAction>(MaskOverrideMode::keepOtherMasks),
         tableIcon(0xF3ED, "Don't override other masks: existing pixels stay with their mask "
                           "(press O to enable override)")},
        {"ScissorModeAction active", tableAction<ScissorModeAction>(true),
         tableIcon(0xF0C4,
                   "Scissors active: click to draw the cut line, Enter/double-click to split, Esc "
                   "to cancel (X)",
                   kTableHighlighted)},
        {"ScissorModeAction inactive", tableAction<ScissorModeAction>(false),
         tableIcon(0xF0C4,
                   "Split mask: draw a line across it; each piece becomes its own mask (X)")},
        {"ClipMaskToReferencePolylineAction active",
         tableAction<ClipMaskToReferencePolylineAction>(true),
         tableIcon(0xF565, "Cancel 2D outline clipping (Esc)", kTableHighlighted)},
        {"ClipMaskToReferencePolylineAction inactive",
         tableAction<ClipMaskToReferencePolylineAction>(false),
         tableIcon(0xF565, "Clip mask with 2D outline")},
        {"PolygonModeAction polygon", tableAction<PolygonModeAction>(BrushMode::polygon),
         tableIcon(0xF5EE,
                   "Polygon: adding — click to erase (P add, Shift+P erase). Enter to close, Esc "
                   "to cancel, Backspace to undo vertex",
                   kTableGreen)},
        {"PolygonModeAction polygon eraser",
         tableAction<PolygonModeAction>(BrushMode::polygonEraser),
         tableIcon(0xF5EE,
                   "Polygon: erasing — click to add (P add, Shift+P erase). Enter to close, Esc to "
                   "cancel, Backspace to undo vertex",
                   kTableRed)},
        {"PolygonModeAction brush", tableAction<PolygonModeAction>(BrushMode::brush),
         tableIcon(0xF5EE, "Polygon tool (P to add, Shift+P to erase)")},
        {"BrushModeAction brush", tableAction<BrushModeAction>(BrushMode::brush),
         tableIcon(0xF1FC, "Brush: adding — click to erase (B add, E erase)", kTableGreen)},
        {"BrushModeAction eraser", tableAction<BrushModeAction>(BrushMode::eraser),
         tableIcon(0xF12D, "Brush: erasing — click to add (B add, E erase)", kTableRed)},
        {"BrushModeAction polygon", tableAction<BrushModeAction>(BrushMode::polygonEraser),
         tableIcon(0xF1FC, "Brush tool (B to add, E to erase)")},
        {"PolygonToolActionToggleMagneticMode on",
         tableAction<PolygonToolActionToggleMagneticMode>(true),
         tableIcon(0xF076, "Magnetic edge-follow: On (M)", kTableHighlighted)},
        {"PolygonToolActionToggleMagneticMode off",
         tableAction<PolygonToolActionToggleMagneticMode>(false),
         tableIcon(0xF076, "Magnetic edge-follow: Off (M)")},
        {"PolygonToolActionTogglePlacementMode mouse",
         tableAction<PolygonToolActionTogglePlacementMode>(PolygonPointPlacementMode::mouse),
         tableIcon(0xF245, "Switch to tap mode", kTableHighlighted)},
        {"PolygonToolActionTogglePlacementMode reticle",
         tableAction<PolygonToolActionTogglePlacementMode>(
             PolygonPointPlacementMode::centerReticle),
         tableIcon(0xF05B, "Switch to mouse mode")},
        {"ToolActionToggleMoveMode on", tableAction<ToolActionToggleMoveMode>(true),
         tableIcon(0xF047, "Exit move mode", kTableHighlighted)},
        {"ToolActionToggleMoveMode off", tableAction<ToolActionToggleMoveMode>(false),
         tableIcon(0xF047, "enter move mode")},
        {"ToolActionToggleEdgeCurve all curved", tableAction<ToolActionToggleEdgeCurve>(true),
         tableIcon(0xF068, "Make straight", kTableHighlighted)},
        {"ToolActionToggleEdgeCurve otherwise", tableAction<ToolActionToggleEdgeCurve>(false),
         tableIcon(0xF55B, "Make curved")},
        {"ToolActionDone available", tableAction<ToolActionDone>(true), tableIcon(0xF00C)},
        {"ToolActionDone unavailable", tableAction<ToolActionDone>(false),
         tableIcon(0xF00C, {}, kTableBlack, kTableRegular)},
    };
}

std::vector<TablePresentationRow> tableTextRows()
{
    return {
        {"PolygonToolActionCycleMagneticFilter 0",
         tableAction<PolygonToolActionCycleMagneticFilter>(0),
         tableText("Filter: Off", kTableRegular)},
        {"PolygonToolActionCycleMagneticFilter 1",
         tableAction<PolygonToolActionCycleMagneticFilter>(1),
         tableText("Filter: Med", kTableHighlighted)},
        {"PolygonToolActionCycleMagneticFilter 5",
         tableAction<PolygonToolActionCycleMagneticFilter>(5),
         tableText("Filter: High", kTableHighlighted)},
        {"PolygonToolActionToggleMagneticSnapMode centre",
         tableAction<PolygonToolActionToggleMagneticSnapMode>(MagneticSnapMode::centerLine),
         tableText("Center", kTableRegular)},
        {"PolygonToolActionToggleMagneticSnapMode edge",
         tableAction<PolygonToolActionToggleMagneticSnapMode>(MagneticSnapMode::edge),
         tableText("Edge", kTableRegular)},
        {"PolygonToolActionAddSegment", tableAction<PolygonToolActionAddSegment>(),
         tableText("Add segment", kTableHighlighted, true)},
        {"PolygonToolActionVertexPlaced", tableAction<PolygonToolActionVertexPlaced>(),
         tableText("Save point", kTableHighlighted, true)},
        {"ToggleOriginalBoxToolAction original", tableAction<ToggleOriginalBoxToolAction>(true),
         tableText("Use refined box", kTableRegular, true)},
        {"ToggleOriginalBoxToolAction refined", tableAction<ToggleOriginalBoxToolAction>(false),
         tableText("Use original box", kTableRegular, true)},
        {"ToolActionGoBack", tableAction<ToolActionGoBack>(), tableText("Back", kTableRegular)},
        {"ToolActionInvertSelection", tableAction<ToolActionInvertSelection>(),
         tableText("Invert", kTableRegular)},
        {"ToolActionSelectNone", tableAction<ToolActionSelectNone>(),
         tableText("None", kTableRegular)},
        {"ToolActionSelectAll", tableAction<ToolActionSelectAll>(),
         tableText("All", kTableRegular)},
    };
}

std::vector<TablePresentationRow> tableItemRows()
{
    std::vector<TablePresentationRow> rows;
    {
        ItemWithOptionsPresentation item;
        item.button = tableTextButton("Size: 7", kTableRegular);
        item.sheetTitle = "Brush Size";
        for (const int size : {1, 3, 5, 10, 20, 40, 80, 160, 320})
            item.options.emplace_back(size, QString::number(size) + " px");
        item.selected = QVariant(7);
        rows.push_back({"BrushSizeAction", tableAction<BrushSizeAction>(7),
                        makePresentation<ItemWithOptionsPresentation>(item)});
    }
    {
        const SegmentationModelSelection selection{
            "sam2Tiny", {{"mobileSam", "Mobile SAM", 40}, {"sam2Tiny", "SAM 2 Tiny", 150}}};
        ItemWithOptionsPresentation item;
        item.button = tableTextButton("SAM 2 Tiny", kTableRegular);
        item.sheetTitle = "AI Model";
        item.options = {{QVariant("mobileSam"), "Mobile SAM (~40MB)"},
                        {QVariant("sam2Tiny"), "SAM 2 Tiny (~150MB)"}};
        item.selected = QVariant("sam2Tiny");
        rows.push_back({"SelectSegmentationModelAction",
                        tableAction<SelectSegmentationModelAction>(selection),
                        makePresentation<ItemWithOptionsPresentation>(item)});
    }
    {
        ItemWithOptionsPresentation item;
        item.button = tableTextButton("Lane:  - ", kTableRegular);
        item.sheetTitle = "Lane";
        item.enabled = false;
        item.options = {{QVariant("solid"), "solid"}, {QVariant("dashed"), "dashed"}};
        rows.push_back({"ClassifyPolyline2dEdgeToolAction without a value",
                        tableAction<ClassifyPolyline2dEdgeToolAction>(EdgeClassificationChoice{
                            "Lane", {"solid", "dashed"}, std::nullopt, false}),
                        makePresentation<ItemWithOptionsPresentation>(item)});
    }
    {
        ItemWithGroupedOptionsPresentation item;
        item.button = tableTextButton("Car", kTableRegular);
        item.sheetTitle = "Select Object";
        item.categories = {
            OptionCategoryPresentation{"", {{QVariant("1"), "Car"}, {QVariant("2"), "Bus"}}}};
        item.selected = QVariant("1");
        rows.push_back({"SelectObjectAction",
                        tableAction<SelectObjectAction>(
                            ObjectClassSelection{"1", {{"1", "Car"}, {"2", "Bus"}}}),
                        makePresentation<ItemWithGroupedOptionsPresentation>(item)});
    }
    {
        IconButtonPresentation button(EditorIcon{0xF00D});
        button.tooltip = EditorLayoutElementTooltipInfo{"Cancel"};
        rows.push_back({"CancelAiSegmentationToolActionWithConfirmation",
                        tableAction<CancelAiSegmentationToolActionWithConfirmation>(
                            "Cancel Segmentation",
                            "Are you sure you want to cancel the ongoing segmentation?"),
                        makePresentation<ItemWithConfirmationPresentation>(
                            button, "Cancel Segmentation",
                            "Are you sure you want to cancel the ongoing segmentation?")});
    }
    rows.push_back({"EditMaskTrackingUidToolAction", tableAction<EditMaskTrackingUidToolAction>(),
                    makePresentation<HideItemEditorLayoutElementPresentation>()});
    return rows;
}

std::vector<TablePresentationRow> tableAllRows()
{
    std::vector<TablePresentationRow> rows = tableIconRows();
    for (auto group : {tableStateRows(), tableTextRows(), tableItemRows()})
        rows.insert(rows.end(), group.begin(), group.end());
    return rows;
}

TEST(DefaultToolActionToPresentationMapper, EveryRowOfTheTableGivesItsPresentation)
{
    const DefaultToolActionToPresentationMapper mapper(
        AnnotationEditorTheme::buildCommonAnnotationEditorTheme());
    std::set<std::string> classes;
    for (const auto &row : tableAllRows()) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(mapper.getPresentation(row.action), row.expected)
            << presentationText(mapper.getPresentation(row.action)).toStdString();
        classes.insert(row.action->typeName().toStdString());
    }
    EXPECT_EQ(classes.size(), 44u);
    EXPECT_FALSE(mapper.getPresentation(tableAction<LidarToolActionUndo>()));
}

TEST(DefaultToolActionToPresentationMapper, AnExactClassMatchIsRequiredAndTheFirstDelegateWins)
{
    struct OwnMapper final : ToolActionToPresentationMapper
    {
        PresentationPtr getPresentation(const ToolActionPtr &action) const override
        {
            if (typeid(*action) == typeid(ToolActionGoBack))
                return makePresentation<HideItemEditorLayoutElementPresentation>();
            return {};
        }
    };
    const auto theme = AnnotationEditorTheme::buildCommonAnnotationEditorTheme();
    const DelegatingToolActionToPresentationMapper delegating(
        {std::make_shared<OwnMapper>(),
         std::make_shared<DefaultToolActionToPresentationMapper>(theme)});
    EXPECT_EQ(delegating.getPresentation(tableAction<ToolActionGoBack>()),
              makePresentation<HideItemEditorLayoutElementPresentation>());
    EXPECT_EQ(delegating.getPresentation(tableAction<ToolActionSelectAll>()),
              tableText("All", kTableRegular));
    EXPECT_FALSE(delegating.getPresentation(tableAction<FakeUnknownToolAction>()));
}

TEST(DefaultHandleActionToPresentationMapper, TheFourHandleActions)
{
    const DefaultHandleActionToPresentationMapper mapper;
    IconButtonPresentation branch(EditorIcon{0xF126});
    branch.tooltip = EditorLayoutElementTooltipInfo{"Delete branch"};
    branch.overlayIcon = OverlayIconInfo{EditorIcon{0xF715, true}, QColor::fromRgba(0xFFBC2929)};
    struct Case
    {
        const char *name;
        HandleActionPtr action;
        PresentationPtr expected;
    };
    const Case cases[] = {
        {"delete branch",
         HandleActionPtr(std::make_shared<DeleteBranchHandleAction>(
             kestrum::common::Polyline2dVertex(kestrum::common::Point2d{}))),
         makePresentation<IconButtonPresentation>(branch)},
        {"add more vertices",
         HandleActionPtr(std::make_shared<AddMoreVerticesToPolylineWithNoBranchesHandleAction>()),
         tableIcon(0x002B, "Add more vertices")},
        {"delete", HandleActionPtr(std::make_shared<DeleteHandleAction>()),
         tableIcon(0xF1F8, "Delete")},
        {"move", HandleActionPtr(std::make_shared<MoveHandleAction>()), tableIcon(0xF047, "Move")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mapper.getPresentation(c.action), c.expected);
    }
}

TEST(FigureCreationButtonPresentationMapper, TextButtonsFollowTheToolState)
{
    const auto theme = AnnotationEditorTheme::buildCommonAnnotationEditorTheme();
    const TextButtonFigureToolButtonToPresentationMapper mapper({{"FakeFigure", {"Add fake"}}},
                                                                theme);
    TextButtonPresentation enabled("Add fake");
    enabled.expandInRow = true;
    TextButtonPresentation full = enabled;
    full.backgroundColor = theme.actionButtonsTheme.disabledBackgroundColor;
    EXPECT_EQ(mapper.getPresentation(typeid(FakeFigure), IdleFigureToolState{true}),
              makePresentation<TextButtonPresentation>(enabled));
    EXPECT_EQ(mapper.getPresentation(typeid(FakeFigure), ActiveFigureToolState{}),
              makePresentation<TextButtonPresentation>(enabled));
    EXPECT_EQ(mapper.getPresentation(typeid(FakeFigure), IdleFigureToolState{false}),
              makePresentation<TextButtonPresentation>(full));
    EXPECT_THROW((void)mapper.getPresentation(typeid(OtherFakeFigure), IdleFigureToolState{}),
                 std::out_of_range);
    EXPECT_EQ(HiddenFigureCreationButtonPresentationMapper().getPresentation(typeid(FakeFigure),
                                                                             IdleFigureToolState{}),
              makePresentation<HideItemEditorLayoutElementPresentation>());
}

TEST(ExtraInfoToPresentationMapper, KindsGiveErrorsOrNotes)
{
    const ExtraInfoToPresentationMapper mapper;
    struct Case
    {
        const char *name;
        ExtraInfo info;
        PresentationPtr expected;
    };
    const Case cases[] = {
        {"similar polygon",
         {{}, ExtraInfo::Kind::similarPolygonAlreadyExists},
         makePresentation<ErrorPresentation>(QStringLiteral("Polygon must be unique"))},
        {"overlaps",
         {{}, ExtraInfo::Kind::cannotResolveOverlaps},
         makePresentation<ErrorPresentation>(
             QStringLiteral("Your polygon cannot overlap another polygon"))},
        {"error",
         {"Too small", ExtraInfo::Kind::error},
         makePresentation<ErrorPresentation>(QStringLiteral("Too small"))},
        {"message",
         {"Click to add"},
         makePresentation<UserNotePresentation>(QStringLiteral("Click to add"))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mapper.getPresentation(c.info), c.expected);
    }
    EXPECT_THROW((void)mapper.getPresentation({"odd", static_cast<ExtraInfo::Kind>(42)}),
                 std::invalid_argument);
}

TEST(EditorChromeGlyphs, EveryCodePointOfTheTablesExistsInTheLoadedFonts)
{
    const auto &loaded = kestrum::ui_kit::UIKitFonts::ensureLoaded();
    ASSERT_TRUE(loaded.failedFiles.isEmpty());
    std::vector<EditorIcon> icons;
    const auto addIcon = [&icons](const PresentationPtr &presentation) {
        const IconButtonPresentation *button = nullptr;
        if (const auto direct = presentation.as<IconButtonPresentation>())
            button = direct.get();
        if (const auto confirmation = presentation.as<ItemWithConfirmationPresentation>())
            button = &confirmation->button;
        if (!button)
            return;
        icons.push_back(button->icon);
        if (button->overlayIcon)
            icons.push_back(button->overlayIcon->icon);
    };
    for (const auto &row : tableAllRows())
        addIcon(row.expected);
    for (const auto &handle :
         {HandleActionPtr(std::make_shared<DeleteBranchHandleAction>(
              kestrum::common::Polyline2dVertex(kestrum::common::Point2d{}))),
          HandleActionPtr(std::make_shared<AddMoreVerticesToPolylineWithNoBranchesHandleAction>())})
        addIcon(DefaultHandleActionToPresentationMapper().getPresentation(handle));
    for (const char32_t glyph : chromeOwnGlyphs())
        icons.push_back(EditorIcon{glyph});
    icons.push_back(EditorIcon{0xF1D8});
    for (const auto &row : ImageBrightnessAndContrastControls::sliderRows())
        icons.push_back(EditorIcon{row.icon});
    for (const auto &editorIcon : icons) {
        SCOPED_TRACE(QString::number(editorIcon.codePoint, 16).toStdString());
        const auto kitIcon = editorKitIcon(editorIcon);
        // The face the kit draws from, read from the loaded font file itself (the catalogue
        // knows one code point per glyph name only).
        const QRawFont raw = QRawFont::fromFont(kitIcon.font(20));
        EXPECT_TRUE(raw.familyName().contains(QStringLiteral("Font Awesome")))
            << raw.familyName().toStdString();
        EXPECT_TRUE(raw.supportsCharacter(kitIcon.codePoint));
    }
}

} // namespace
} // namespace annotation_editor
