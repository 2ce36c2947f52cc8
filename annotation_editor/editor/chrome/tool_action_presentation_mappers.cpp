#include "annotation_editor/editor/chrome/tool_action_presentation_mappers.h"

#include "annotation_editor/editor/chrome/editor_chrome_glyphs.h"
#include "annotation_editor/tools/common/lidar_tool_actions.h"
#include "annotation_editor/tools/common/tool_actions_2d.h"

#include <functional>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>

namespace annotation_editor {

namespace {

constexpr QRgb kMapperBlack = 0xFF000000;
constexpr QRgb kMapperMutedGrey = 0xFF676B73;
constexpr QRgb kMapperAddingGreen = 0xFF00FF00;
constexpr QRgb kMapperErasingRed = 0xFFFF6B6B;
constexpr QRgb kMapperBranchSlashRed = 0xFFBC2929;

IconButtonPresentation mapperIconButton(char32_t glyph, const QString &tooltip = {})
{
    IconButtonPresentation button(EditorIcon{glyph});
    if (!tooltip.isEmpty())
        button.tooltip = EditorLayoutElementTooltipInfo{tooltip};
    return button;
}

PresentationPtr mapperIcon(char32_t glyph, const QString &tooltip = {})
{
    return makePresentation<IconButtonPresentation>(mapperIconButton(glyph, tooltip));
}

PresentationPtr mapperIconOn(char32_t glyph, const QString &tooltip,
                             std::optional<QColor> background)
{
    auto button = mapperIconButton(glyph, tooltip);
    button.backgroundColor = std::move(background);
    return makePresentation<IconButtonPresentation>(button);
}

PresentationPtr mapperMutedIcon(char32_t glyph, const QString &tooltip)
{
    auto button = mapperIconButton(glyph, tooltip);
    button.backgroundColor = QColor::fromRgba(kMapperBlack);
    button.iconColor = QColor::fromRgba(kMapperMutedGrey);
    return makePresentation<IconButtonPresentation>(button);
}

TextButtonPresentation mapperTextButton(const QString &text, const QColor &background,
                                        bool expand = false)
{
    TextButtonPresentation button(text);
    button.backgroundColor = background;
    button.expandInRow = expand;
    return button;
}

template <typename A> const A &mapperActionAs(const ToolActionPtr &action)
{
    return static_cast<const A &>(*action);
}

using MapperRow =
    std::function<PresentationPtr(const ToolActionPtr &, const AnnotationEditorTheme &)>;
using MapperTable = std::unordered_map<std::type_index, MapperRow>;

template <typename A>
std::pair<const std::type_index, MapperRow> fixedIconRow(char32_t glyph, QString tooltip = {})
{
    return {typeid(A), [glyph, tooltip](const ToolActionPtr &, const AnnotationEditorTheme &) {
                return mapperIcon(glyph, tooltip);
            }};
}

template <typename A> std::pair<const std::type_index, MapperRow> stateRow(MapperRow row)
{
    return {typeid(A), std::move(row)};
}

void addFixedIconRows(MapperTable &table)
{
    table.insert(fixedIconRow<StartAiSegmentationAction>(
        0xF890, QStringLiteral("AI-assisted segmentation")));
    table.insert(
        fixedIconRow<ContractMaskAction>(0xE0A5, QStringLiteral("Shrink mask by one pixel ([)")));
    table.insert(
        fixedIconRow<ExpandMaskAction>(0xF31D, QStringLiteral("Grow mask by one pixel (])")));
    table.insert(fixedIconRow<ApplyScissorSplitAction>(
        0xF00C, QStringLiteral("Split mask along the cut line (Enter)")));
    table.insert(fixedIconRow<FillHolesAction>(0xF576, QStringLiteral("Fill holes in mask")));
    table.insert(fixedIconRow<ClosePolygonAction>(0xF00C, QStringLiteral("Close polygon (Enter)")));
    table.insert(
        fixedIconRow<PolygonToolActionDuplicate>(0xF24D, QStringLiteral("Duplicate (Ctrl/Cmd+D)")));
    table.insert(fixedIconRow<UseOtherFrameAsReferenceCuboidToolAction>(
        0xF0C5, QStringLiteral("Copy from another frame")));
    table.insert(fixedIconRow<CancelAiSegmentationToolAction>(0xF00D, QStringLiteral("Cancel")));
    table.insert(fixedIconRow<ConfirmAiSegmentationToolAction>(0xF00C, QStringLiteral("Confirm")));
    table.insert(
        fixedIconRow<SwitchToRectModeAiSegmentationToolAction>(0xF5EF, QStringLiteral("Box mode")));
    table.insert(fixedIconRow<SwitchToPointModeAiSegmentationToolAction>(
        0xF3C5, QStringLiteral("Point mode")));
    table.insert(fixedIconRow<ToolActionSwapDirection>(0xF883, QStringLiteral("Toggle direction")));
    table.insert(fixedIconRow<ToolActionCopy>(0xF0C5));
    table.insert(fixedIconRow<ToolActionStartEditing>(0xF303, QStringLiteral("Edit")));
    table.insert(fixedIconRow<ToolActionRemoveFigure>(0xF1F8, QStringLiteral("Delete")));
    table.insert(fixedIconRow<ToolActionCompleteStep>(0xF00C));
    table.insert(stateRow<NextMaskAiSegmentationToolAction>(
        [](const ToolActionPtr &, const AnnotationEditorTheme &) {
            return mapperMutedIcon(0xF054, QStringLiteral("Next mask"));
        }));
    table.insert(stateRow<PreviousMaskAiSegmentationToolAction>(
        [](const ToolActionPtr &, const AnnotationEditorTheme &) {
            return mapperMutedIcon(0xF053, QStringLiteral("Previous mask"));
        }));
}

void addMaskStateRows(MapperTable &table)
{
    table.insert(stateRow<ToggleMaskOverrideAction>([](const ToolActionPtr &action,
                                                       const AnnotationEditorTheme &theme) {
        if (mapperActionAs<ToggleMaskOverrideAction>(action).value() ==
            MaskOverrideMode::overrideOtherMasks)
            return mapperIconOn(
                0xF5BF,
                QStringLiteral("Override other masks: new strokes claim overlapping "
                               "pixels (press O to disable)"),
                theme.actionButtonsTheme.backgroundColorHighlighted);
        return mapperIcon(0xF3ED, QStringLiteral("Don't override other masks: existing pixels stay "
                                                 "with their mask (press O to enable override)"));
    }));
    table.insert(stateRow<ScissorModeAction>([](const ToolActionPtr &action,
                                                const AnnotationEditorTheme &theme) {
        if (mapperActionAs<ScissorModeAction>(action).value())
            return mapperIconOn(0xF0C4,
                                QStringLiteral("Scissors active: click to draw the cut line, "
                                               "Enter/double-click to split, Esc to cancel (X)"),
                                theme.actionButtonsTheme.backgroundColorHighlighted);
        return mapperIcon(0xF0C4, QStringLiteral("Split mask: draw a line across it; each piece "
                                                 "becomes its own mask (X)"));
    }));
    table.insert(stateRow<ClipMaskToReferencePolylineAction>(
        [](const ToolActionPtr &action, const AnnotationEditorTheme &theme) {
            if (mapperActionAs<ClipMaskToReferencePolylineAction>(action).value())
                return mapperIconOn(0xF565, QStringLiteral("Cancel 2D outline clipping (Esc)"),
                                    theme.actionButtonsTheme.backgroundColorHighlighted);
            return mapperIcon(0xF565, QStringLiteral("Clip mask with 2D outline"));
        }));
    table.insert(
        stateRow<PolygonModeAction>([](const ToolActionPtr &action, const AnnotationEditorTheme &) {
            switch (mapperActionAs<PolygonModeAction>(action).value()) {
            case BrushMode::polygon:
                return mapperIconOn(
                    0xF5EE,
                    QStringLiteral("Polygon: adding — click to erase (P add, Shift+P "
                                   "erase). Enter to close, Esc to cancel, Backspace to "
                                   "undo vertex"),
                    QColor::fromRgba(kMapperAddingGreen));
            case BrushMode::polygonEraser:
                return mapperIconOn(
                    0xF5EE,
                    QStringLiteral("Polygon: erasing — click to add (P add, Shift+P "
                                   "erase). Enter to close, Esc to cancel, Backspace to "
                                   "undo vertex"),
                    QColor::fromRgba(kMapperErasingRed));
            case BrushMode::brush:
            case BrushMode::eraser:
                break;
            }
            return mapperIcon(0xF5EE, QStringLiteral("Polygon tool (P to add, Shift+P to erase)"));
        }));
    table.insert(stateRow<BrushModeAction>([](const ToolActionPtr &action,
                                              const AnnotationEditorTheme &) {
        const BrushMode mode = mapperActionAs<BrushModeAction>(action).value();
        const char32_t glyph = mode == BrushMode::eraser ? 0xF12D : 0xF1FC;
        switch (mode) {
        case BrushMode::brush:
            return mapperIconOn(glyph,
                                QStringLiteral("Brush: adding — click to erase (B add, E erase)"),
                                QColor::fromRgba(kMapperAddingGreen));
        case BrushMode::eraser:
            return mapperIconOn(glyph,
                                QStringLiteral("Brush: erasing — click to add (B add, E erase)"),
                                QColor::fromRgba(kMapperErasingRed));
        case BrushMode::polygon:
        case BrushMode::polygonEraser:
            break;
        }
        return mapperIcon(glyph, QStringLiteral("Brush tool (B to add, E to erase)"));
    }));
}

void addGenericStateRows(MapperTable &table)
{
    table.insert(stateRow<PolygonToolActionToggleMagneticMode>(
        [](const ToolActionPtr &action, const AnnotationEditorTheme &theme) {
            if (mapperActionAs<PolygonToolActionToggleMagneticMode>(action).value())
                return mapperIconOn(0xF076, QStringLiteral("Magnetic edge-follow: On (M)"),
                                    theme.actionButtonsTheme.backgroundColorHighlighted);
            return mapperIcon(0xF076, QStringLiteral("Magnetic edge-follow: Off (M)"));
        }));
    table.insert(stateRow<PolygonToolActionTogglePlacementMode>(
        [](const ToolActionPtr &action, const AnnotationEditorTheme &theme) {
            if (mapperActionAs<PolygonToolActionTogglePlacementMode>(action).value() ==
                PolygonPointPlacementMode::mouse)
                return mapperIconOn(0xF245, QStringLiteral("Switch to tap mode"),
                                    theme.actionButtonsTheme.backgroundColorHighlighted);
            return mapperIcon(0xF05B, QStringLiteral("Switch to mouse mode"));
        }));
    table.insert(stateRow<ToolActionToggleMoveMode>(
        [](const ToolActionPtr &action, const AnnotationEditorTheme &theme) {
            if (mapperActionAs<ToolActionToggleMoveMode>(action).value())
                return mapperIconOn(0xF047, QStringLiteral("Exit move mode"),
                                    theme.actionButtonsTheme.backgroundColorHighlighted);
            return mapperIcon(0xF047, QStringLiteral("enter move mode"));
        }));
    table.insert(stateRow<ToolActionToggleEdgeCurve>(
        [](const ToolActionPtr &action, const AnnotationEditorTheme &theme) {
            if (mapperActionAs<ToolActionToggleEdgeCurve>(action).value())
                return mapperIconOn(0xF068, QStringLiteral("Make straight"),
                                    theme.actionButtonsTheme.backgroundColorHighlighted);
            return mapperIcon(0xF55B, QStringLiteral("Make curved"));
        }));
    table.insert(
        stateRow<ToolActionDone>([](const ToolActionPtr &action, const AnnotationEditorTheme &) {
            if (mapperActionAs<ToolActionDone>(action).isAvailable())
                return mapperIcon(0xF00C);
            auto button = mapperIconButton(0xF00C);
            button.backgroundColor = QColor::fromRgba(kMapperBlack);
            button.iconColor = QColor::fromRgba(kMapperMutedGrey);
            return makePresentation<IconButtonPresentation>(button);
        }));
}

void addTextRows(MapperTable &table)
{
    table.insert(stateRow<PolygonToolActionCycleMagneticFilter>(
        [](const ToolActionPtr &action, const AnnotationEditorTheme &theme) {
            const int level = mapperActionAs<PolygonToolActionCycleMagneticFilter>(action).value();
            const QString text = level <= 0   ? QStringLiteral("Filter: Off")
                                 : level == 1 ? QStringLiteral("Filter: Med")
                                              : QStringLiteral("Filter: High");
            const auto &buttons = theme.actionButtonsTheme;
            return makePresentation<TextButtonPresentation>(
                mapperTextButton(text, level > 0 ? buttons.backgroundColorHighlighted
                                                 : buttons.backgroundColorRegular));
        }));
    table.insert(stateRow<PolygonToolActionToggleMagneticSnapMode>(
        [](const ToolActionPtr &action, const AnnotationEditorTheme &theme) {
            const bool centre =
                mapperActionAs<PolygonToolActionToggleMagneticSnapMode>(action).value() ==
                MagneticSnapMode::centerLine;
            return makePresentation<TextButtonPresentation>(
                mapperTextButton(centre ? QStringLiteral("Center") : QStringLiteral("Edge"),
                                 theme.actionButtonsTheme.backgroundColorRegular));
        }));
    const auto textRow = [](QString text, bool highlighted, bool expand) {
        return [text, highlighted, expand](const ToolActionPtr &,
                                           const AnnotationEditorTheme &theme) {
            const auto &buttons = theme.actionButtonsTheme;
            return makePresentation<TextButtonPresentation>(mapperTextButton(
                text,
                highlighted ? buttons.backgroundColorHighlighted : buttons.backgroundColorRegular,
                expand));
        };
    };
    table.insert(
        stateRow<PolygonToolActionAddSegment>(textRow(QStringLiteral("Add segment"), true, true)));
    table.insert(
        stateRow<PolygonToolActionVertexPlaced>(textRow(QStringLiteral("Save point"), true, true)));
    table.insert(stateRow<ToolActionGoBack>(textRow(QStringLiteral("Back"), false, false)));
    table.insert(
        stateRow<ToolActionInvertSelection>(textRow(QStringLiteral("Invert"), false, false)));
    table.insert(stateRow<ToolActionSelectNone>(textRow(QStringLiteral("None"), false, false)));
    table.insert(stateRow<ToolActionSelectAll>(textRow(QStringLiteral("All"), false, false)));
    table.insert(stateRow<ToggleOriginalBoxToolAction>(
        [](const ToolActionPtr &action, const AnnotationEditorTheme &theme) {
            const bool original = mapperActionAs<ToggleOriginalBoxToolAction>(action).value();
            return makePresentation<TextButtonPresentation>(mapperTextButton(
                original ? QStringLiteral("Use refined box") : QStringLiteral("Use original box"),
                theme.actionButtonsTheme.backgroundColorRegular, true));
        }));
}

ItemWithOptionsPresentation optionItem(const QString &buttonText,
                                       const AnnotationEditorTheme &theme)
{
    ItemWithOptionsPresentation item;
    item.button = mapperTextButton(buttonText, theme.actionButtonsTheme.backgroundColorRegular);
    return item;
}

void addOptionRows(MapperTable &table)
{
    table.insert(stateRow<BrushSizeAction>([](const ToolActionPtr &action,
                                              const AnnotationEditorTheme &theme) {
        const int size = mapperActionAs<BrushSizeAction>(action).value();
        auto item = optionItem(QStringLiteral("Size: ") + QString::number(size), theme);
        item.sheetTitle = QStringLiteral("Brush Size");
        for (const int offered : BrushSizeAction::offeredSizes())
            item.options.emplace_back(offered, QString::number(offered) + QStringLiteral(" px"));
        item.selected = QVariant(size);
        return makePresentation<ItemWithOptionsPresentation>(item);
    }));
    table.insert(stateRow<SelectSegmentationModelAction>(
        [](const ToolActionPtr &action, const AnnotationEditorTheme &theme) {
            const auto &selection = mapperActionAs<SelectSegmentationModelAction>(action).value();
            QString current;
            for (const auto &model : selection.models) {
                if (model.id == selection.currentId)
                    current = model.displayName;
            }
            auto item = optionItem(current, theme);
            item.sheetTitle = QStringLiteral("AI Model");
            for (const auto &model : selection.models)
                item.options.emplace_back(model.id,
                                          model.displayName + QStringLiteral(" (~") +
                                              QString::number(model.approximateDownloadSizeMb) +
                                              QStringLiteral("MB)"));
            item.selected = QVariant(selection.currentId);
            return makePresentation<ItemWithOptionsPresentation>(item);
        }));
    table.insert(stateRow<ClassifyPolyline2dEdgeToolAction>(
        [](const ToolActionPtr &action, const AnnotationEditorTheme &theme) {
            const auto &choice = mapperActionAs<ClassifyPolyline2dEdgeToolAction>(action).value();
            auto item = optionItem(choice.kindName + QStringLiteral(": ") +
                                       choice.currentValue.value_or(QStringLiteral(" - ")),
                                   theme);
            item.sheetTitle = choice.kindName;
            item.enabled = choice.enabled;
            for (const auto &value : choice.values)
                item.options.emplace_back(value, value);
            if (choice.currentValue)
                item.selected = QVariant(*choice.currentValue);
            return makePresentation<ItemWithOptionsPresentation>(item);
        }));
    table.insert(stateRow<SelectObjectAction>([](const ToolActionPtr &action,
                                                 const AnnotationEditorTheme &theme) {
        const auto &selection = mapperActionAs<SelectObjectAction>(action).value();
        ItemWithGroupedOptionsPresentation item;
        QString current;
        OptionCategoryPresentation category;
        for (const auto &objectClass : selection.objectClasses) {
            category.options.emplace_back(objectClass.id, objectClass.name);
            if (selection.currentId == objectClass.id)
                current = objectClass.name;
        }
        item.button = mapperTextButton(current, theme.actionButtonsTheme.backgroundColorRegular);
        item.sheetTitle = QStringLiteral("Select Object");
        item.categories = {category};
        if (selection.currentId)
            item.selected = QVariant(*selection.currentId);
        return makePresentation<ItemWithGroupedOptionsPresentation>(item);
    }));
    table.insert(stateRow<CancelAiSegmentationToolActionWithConfirmation>(
        [](const ToolActionPtr &action, const AnnotationEditorTheme &) {
            const auto &cancel =
                mapperActionAs<CancelAiSegmentationToolActionWithConfirmation>(action);
            return makePresentation<ItemWithConfirmationPresentation>(
                mapperIconButton(0xF00D, QStringLiteral("Cancel")), cancel.confirmationTitle(),
                cancel.confirmationMessage());
        }));
    table.insert(stateRow<EditMaskTrackingUidToolAction>(
        [](const ToolActionPtr &, const AnnotationEditorTheme &) {
            return makePresentation<HideItemEditorLayoutElementPresentation>();
        }));
}

const MapperTable &defaultToolActionRows()
{
    static const MapperTable table = [] {
        MapperTable rows;
        addFixedIconRows(rows);
        addMaskStateRows(rows);
        addGenericStateRows(rows);
        addTextRows(rows);
        addOptionRows(rows);
        return rows;
    }();
    return table;
}

} // namespace

PresentationPtr
DelegatingToolActionToPresentationMapper::getPresentation(const ToolActionPtr &action) const
{
    for (const auto &mapper : m_mappers) {
        if (auto presentation = mapper->getPresentation(action))
            return presentation;
    }
    return {};
}

PresentationPtr
DefaultToolActionToPresentationMapper::getPresentation(const ToolActionPtr &action) const
{
    if (!action)
        return {};
    const auto &rows = defaultToolActionRows();
    const auto found = rows.find(std::type_index(typeid(*action)));
    if (found == rows.end())
        return {};
    return found->second(action, m_theme);
}

PresentationPtr
DefaultHandleActionToPresentationMapper::getPresentation(const HandleActionPtr &action) const
{
    if (!action)
        return {};
    const std::type_index type(typeid(*action));
    if (type == typeid(DeleteBranchHandleAction)) {
        auto button = mapperIconButton(0xF126, QStringLiteral("Delete branch"));
        button.overlayIcon =
            OverlayIconInfo{EditorIcon{0xF715, true}, QColor::fromRgba(kMapperBranchSlashRed)};
        return makePresentation<IconButtonPresentation>(button);
    }
    if (type == typeid(AddMoreVerticesToPolylineWithNoBranchesHandleAction))
        return mapperIcon(0x002B, QStringLiteral("Add more vertices"));
    if (type == typeid(DeleteHandleAction))
        return mapperIcon(0xF1F8, QStringLiteral("Delete"));
    if (type == typeid(MoveHandleAction))
        return mapperIcon(0xF047, QStringLiteral("Move"));
    return {};
}

PresentationPtr TextButtonFigureToolButtonToPresentationMapper::getPresentation(
    FigureType figureType, const FigureToolState &toolState) const
{
    const auto found = m_captions.find(figureTypeKey(figureType));
    if (found == m_captions.end())
        throw std::out_of_range("No tool text configuration for " +
                                figureTypeKey(figureType).toStdString());
    TextButtonPresentation button(found->second.text);
    button.expandInRow = true;
    if (const auto *idle = std::get_if<IdleFigureToolState>(&toolState);
        idle && !idle->canAddMoreFigures)
        button.backgroundColor = m_theme.actionButtonsTheme.disabledBackgroundColor;
    return makePresentation<TextButtonPresentation>(button);
}

PresentationPtr IconButtonFigureToolButtonToPresentationMapper::getPresentation(
    FigureType, const FigureToolState &toolState) const
{
    auto button = mapperIconButton(chrome_glyphs::kPolygonType);
    if (std::holds_alternative<ActiveFigureToolState>(toolState))
        button.backgroundColor = m_theme.actionButtonsTheme.backgroundColorHighlighted;
    return makePresentation<IconButtonPresentation>(button);
}

PresentationPtr
HiddenFigureCreationButtonPresentationMapper::getPresentation(FigureType,
                                                              const FigureToolState &) const
{
    return makePresentation<HideItemEditorLayoutElementPresentation>();
}

PresentationPtr ExtraInfoToPresentationMapper::getPresentation(const ExtraInfo &extraInfo) const
{
    switch (extraInfo.kind) {
    case ExtraInfo::Kind::similarPolygonAlreadyExists:
        return makePresentation<ErrorPresentation>(QStringLiteral("Polygon must be unique"));
    case ExtraInfo::Kind::cannotResolveOverlaps:
        return makePresentation<ErrorPresentation>(
            QStringLiteral("Your polygon cannot overlap another polygon"));
    case ExtraInfo::Kind::error:
        return makePresentation<ErrorPresentation>(extraInfo.text);
    case ExtraInfo::Kind::message:
        return makePresentation<UserNotePresentation>(extraInfo.text);
    }
    throw std::invalid_argument("Extra info not supported: " + extraInfo.text.toStdString() +
                                " (kind " + std::to_string(static_cast<int>(extraInfo.kind)) + ")");
}

} // namespace annotation_editor
