#pragma once

#include "annotation_editor/editor/editor_records.h"
#include "annotation_editor/editor/figure.h"
#include "annotation_editor/tools/bloc/tool_action.h"
#include "annotation_editor/tools/common/handle.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace annotation_editor {

// Which mouse buttons start a canvas pan that goes to the tool.
struct PanListenerConfig
{
    bool allowPrimaryButton = false;
    bool allowSecondaryButton = false;
    [[nodiscard]] bool isEnabled() const { return allowPrimaryButton || allowSecondaryButton; }
    bool operator==(const PanListenerConfig &) const = default;
};

enum class PointerType { primary, secondary, tertiary };

// From a pressed-buttons mask: exactly 2 is secondary, exactly 4 tertiary, anything else primary.
[[nodiscard]] PointerType pointerTypeFromButtons(int buttons);
[[nodiscard]] QString pointerTypeText(PointerType type);

// A short text the chrome shows for the tool's current step: a note by default, or an error
// (a message of its own, or one of the polygon tool's fixed errors, which carry no text).
struct ExtraInfo
{
    enum class Kind { message, error, similarPolygonAlreadyExists, cannotResolveOverlaps };

    QString text;
    Kind kind = Kind::message;
    bool operator==(const ExtraInfo &) const = default;
};

// The published state of any tool. States are shared and immutable: a tool publishes a
// changed copy (`clone()`, assign, publish). Equality: same class, the fields below in order,
// `storeToUndoRedo`, then the class's own members.
class ToolCubitState
{
public:
    ToolCubitState(std::vector<ToolActionPtr> toolActions, std::vector<HandlePtr> handles)
        : toolActions(std::move(toolActions)), handles(std::move(handles))
    {}
    virtual ~ToolCubitState() = default;

    std::vector<ToolActionPtr> toolActions;
    std::vector<HandlePtr> handles;
    std::vector<FigurePtr> helperFigures;
    bool listensToScreenTap = false;
    bool listensToScreenDoubleTap = false;
    PanListenerConfig listensToScreenPanConfig;
    bool listensToScreenMousePointerMoveWithNoButtonsPressed = false;
    bool listensToScreenPointerDown = false;
    std::optional<ActivityIndicatorConfig> activityIndicator;
    std::vector<ExtraInfo> extraInfoList;
    // Whether the editor's undo history may record this state; tools clear it for the
    // intermediate states of a drag.
    bool storeToUndoRedo = true;

    [[nodiscard]] bool listensToScreenPan() const { return listensToScreenPanConfig.isEnabled(); }
    [[nodiscard]] bool offersAction(const ToolActionPtr &action) const;
    [[nodiscard]] bool hasSelectedHandle() const;

    [[nodiscard]] bool equals(const ToolCubitState &other) const;
    [[nodiscard]] QString typeName() const;
    [[nodiscard]] virtual QString toText() const;
    [[nodiscard]] virtual std::shared_ptr<ToolCubitState> clone() const = 0;

    // A copy in which every handle with the uid is selected as given and every other handle is
    // deselected; reports (through `reportMessage`) when no handle has the uid.
    [[nodiscard]] std::shared_ptr<ToolCubitState>
    copyWithNewHandleSelection(const HandlePtr &handle, bool selected,
                               const std::function<void(const QString &)> &reportMessage) const;
    [[nodiscard]] std::shared_ptr<ToolCubitState> copyWithAllHandlesDeselected() const;

protected:
    ToolCubitState(const ToolCubitState &) = default;
    // The class's own members; `other` is of the same class.
    [[nodiscard]] virtual bool equalsOwnMembers(const ToolCubitState &) const { return true; }
};

using ToolStatePtr = ValuePtr<ToolCubitState>;

// Gives a state class its copy.
template <typename Derived, typename Base> class ToolStateOf : public Base
{
public:
    using Base::Base;
    [[nodiscard]] std::shared_ptr<ToolCubitState> clone() const override
    {
        return std::make_shared<Derived>(static_cast<const Derived &>(*this));
    }
};

// The answer of a figure tool state to "may the tool be left now?".
struct ToolDeactivationResult
{
    enum class Kind { figureIsNotComplete, canDeactivate };
    Kind kind = Kind::canDeactivate;
    // With canDeactivate: the finished figure the editor keeps, when there is one.
    FigurePtr figure;

    [[nodiscard]] static ToolDeactivationResult figureIsNotComplete()
    {
        return {Kind::figureIsNotComplete, {}};
    }
    [[nodiscard]] static ToolDeactivationResult canDeactivate(FigurePtr figure = {})
    {
        return {Kind::canDeactivate, std::move(figure)};
    }
};

// The state of a tool that creates or edits one figure at a time.
class FigureToolCubitState : public ToolCubitState
{
public:
    FigureToolCubitState(FigureType figureType, std::vector<ToolActionPtr> toolActions,
                         FigurePtr figure, std::vector<HandlePtr> handles)
        : ToolCubitState(std::move(toolActions), std::move(handles)), figure(std::move(figure)),
          m_figureType(figureType)
    {}

    // The figure under edit; empty while nothing is drawn yet.
    FigurePtr figure;

    // The figure type of the tool that publishes this state (known also before a figure exists).
    [[nodiscard]] FigureType figureType() const { return m_figureType; }

    // By default: the figure is complete when it is valid.
    [[nodiscard]] virtual ToolDeactivationResult canDeactivate() const;
    // Asked before the editor activates another stored figure while this tool is active.
    [[nodiscard]] virtual bool canSwitchToAnotherFigure() const { return true; }
    [[nodiscard]] QString toText() const override;

protected:
    [[nodiscard]] bool equalsOwnMembers(const ToolCubitState &other) const override;

private:
    FigureType m_figureType;
};

using FigureToolStatePtr = ValuePtr<FigureToolCubitState>;

// The state of a tool that edits no figure; it listens to taps, double taps, hovers and pans
// with both buttons, never to raw pointer-down.
class NonFigureToolCubitState : public ToolCubitState
{
public:
    NonFigureToolCubitState(QString toolIdentifier, std::vector<ToolActionPtr> toolActions,
                            std::vector<HandlePtr> handles, std::vector<FigurePtr> helperFigures);

    [[nodiscard]] const QString &toolIdentifier() const { return m_toolIdentifier; }

protected:
    [[nodiscard]] bool equalsOwnMembers(const ToolCubitState &other) const override;

private:
    QString m_toolIdentifier;
};

using NonFigureToolStatePtr = ValuePtr<NonFigureToolCubitState>;

// The editor's status of the tool of one figure type.
struct ActiveFigureToolState
{
    bool operator==(const ActiveFigureToolState &) const = default;
};
struct IdleFigureToolState
{
    bool canAddMoreFigures = true;
    bool operator==(const IdleFigureToolState &) const = default;
};
using FigureToolState = std::variant<ActiveFigureToolState, IdleFigureToolState>;

[[nodiscard]] QString toolStateText(const ToolStatePtr &state);

} // namespace annotation_editor
