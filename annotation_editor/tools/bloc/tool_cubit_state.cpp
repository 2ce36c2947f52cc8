#include "annotation_editor/tools/bloc/tool_cubit_state.h"

#include "annotation_editor/editor/editor_text.h"

#include <algorithm>

namespace annotation_editor {

PointerType pointerTypeFromButtons(int buttons)
{
    if (buttons == 2)
        return PointerType::secondary;
    if (buttons == 4)
        return PointerType::tertiary;
    return PointerType::primary;
}

QString pointerTypeText(PointerType type)
{
    switch (type) {
    case PointerType::primary:
        return enumText(QStringLiteral("PointerType"), QStringLiteral("primary"));
    case PointerType::secondary:
        return enumText(QStringLiteral("PointerType"), QStringLiteral("secondary"));
    case PointerType::tertiary:
        return enumText(QStringLiteral("PointerType"), QStringLiteral("tertiary"));
    }
    return {};
}

bool ToolCubitState::offersAction(const ToolActionPtr &action) const
{
    return std::find(toolActions.begin(), toolActions.end(), action) != toolActions.end();
}

bool ToolCubitState::hasSelectedHandle() const
{
    return std::any_of(handles.begin(), handles.end(),
                       [](const HandlePtr &handle) { return handle->selected(); });
}

bool ToolCubitState::equals(const ToolCubitState &other) const
{
    return typeid(*this) == typeid(other) && toolActions == other.toolActions &&
           handles == other.handles && helperFigures == other.helperFigures &&
           listensToScreenTap == other.listensToScreenTap &&
           listensToScreenDoubleTap == other.listensToScreenDoubleTap &&
           listensToScreenPanConfig == other.listensToScreenPanConfig &&
           listensToScreenMousePointerMoveWithNoButtonsPressed ==
               other.listensToScreenMousePointerMoveWithNoButtonsPressed &&
           listensToScreenPointerDown == other.listensToScreenPointerDown &&
           activityIndicator == other.activityIndicator && extraInfoList == other.extraInfoList &&
           storeToUndoRedo == other.storeToUndoRedo && equalsOwnMembers(other);
}

QString ToolCubitState::typeName() const
{
    return className(typeid(*this));
}

QString ToolCubitState::toText() const
{
    return typeName();
}

std::shared_ptr<ToolCubitState> ToolCubitState::copyWithNewHandleSelection(
    const HandlePtr &handle, bool selected,
    const std::function<void(const QString &)> &reportMessage) const
{
    const bool known =
        std::any_of(handles.begin(), handles.end(), [&handle](const HandlePtr &current) {
            return current->uid() == handle->uid();
        });
    if (!known && reportMessage) {
        QStringList texts;
        for (const auto &current : handles)
            texts << handleText(current);
        reportMessage(
            QStringLiteral("Trying to select handle that is not on the list. Handle uid: ") +
            handle->uid() + QStringLiteral(". Handles: ") + listText(texts));
    }
    auto copy = clone();
    for (auto &current : copy->handles)
        current = current->copyWithSelected(current->uid() == handle->uid() && selected);
    return copy;
}

std::shared_ptr<ToolCubitState> ToolCubitState::copyWithAllHandlesDeselected() const
{
    auto copy = clone();
    for (auto &current : copy->handles)
        current = current->copyWithSelected(false);
    return copy;
}

ToolDeactivationResult FigureToolCubitState::canDeactivate() const
{
    if (!figure || !figure->isValid())
        return ToolDeactivationResult::figureIsNotComplete();
    return ToolDeactivationResult::canDeactivate(figure);
}

QString FigureToolCubitState::toText() const
{
    return typeName() + QStringLiteral("(figure: ") + figureText(figure) + QLatin1Char(')');
}

bool FigureToolCubitState::equalsOwnMembers(const ToolCubitState &other) const
{
    return static_cast<const FigureToolCubitState &>(other).figure == figure;
}

NonFigureToolCubitState::NonFigureToolCubitState(QString toolIdentifier,
                                                 std::vector<ToolActionPtr> toolActions,
                                                 std::vector<HandlePtr> handles,
                                                 std::vector<FigurePtr> helperFigures)
    : ToolCubitState(std::move(toolActions), std::move(handles)),
      m_toolIdentifier(std::move(toolIdentifier))
{
    this->helperFigures = std::move(helperFigures);
    listensToScreenTap = true;
    listensToScreenDoubleTap = true;
    listensToScreenMousePointerMoveWithNoButtonsPressed = true;
    listensToScreenPanConfig = {true, true};
    listensToScreenPointerDown = false;
}

bool NonFigureToolCubitState::equalsOwnMembers(const ToolCubitState &other) const
{
    return static_cast<const NonFigureToolCubitState &>(other).m_toolIdentifier == m_toolIdentifier;
}

QString toolStateText(const ToolStatePtr &state)
{
    return state ? state->toText() : QStringLiteral("null");
}

} // namespace annotation_editor
