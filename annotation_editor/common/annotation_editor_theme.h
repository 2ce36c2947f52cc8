#pragma once

#include "annotation_editor/common/figure_attributes.h"

#include <QColor>

#include <memory>
#include <optional>

namespace annotation_editor {

// The colours of the chrome's action buttons. No text colour: the kit's button text colour.
struct ActionButtonsTheme
{
    static constexpr double kButtonExtent = 48;
    static constexpr double kSpacing = 8;

    QColor backgroundColorHighlighted;
    std::optional<QColor> textButtonTextColor;
    QColor backgroundColorRegular;
    QColor iconButtonIconColor;
    QColor disabledBackgroundColor;

    [[nodiscard]] double buttonExtent() const { return kButtonExtent; }
    [[nodiscard]] double spacing() const { return kSpacing; }

    // Each absent argument keeps its colour; a given `textButtonTextColor` replaces the text
    // colour with its content, also when that content is absent.
    [[nodiscard]] ActionButtonsTheme
    copyWith(std::optional<QColor> highlighted = std::nullopt,
             std::optional<QColor> regular = std::nullopt,
             std::optional<QColor> iconColor = std::nullopt,
             std::optional<std::optional<QColor>> textColor = std::nullopt) const;

    bool operator==(const ActionButtonsTheme &) const = default;
};

// The aim drawn for aiming handles: a square 5 % of the shorter visible side, 2 px lines.
struct AimingHandlesTheme
{
    static constexpr double kRelativeAimSize = 0.05;

    explicit AimingHandlesTheme(std::optional<QColor> aimColor = std::nullopt);

    QColor aimColor;
    [[nodiscard]] ScreenSize strokeWidth() const { return ScreenSize{2}; }
    [[nodiscard]] double relativeAimSize() const { return kRelativeAimSize; }

    bool operator==(const AimingHandlesTheme &) const = default;
};

// The drag knob of movable handles.
struct MovableHandleTheme
{
    QColor handleColor;
    QColor arrowColor;
    bool operator==(const MovableHandleTheme &) const = default;
};

// The look of one annotation editor: new figures' attributes, handle drawing and the chrome's
// buttons. Immutable; change it by copying.
struct AnnotationEditorTheme
{
    std::shared_ptr<const DefaultFigureAttributesFactory> defaultFigureAttributesFactory;
    AimingHandlesTheme aimingHandlesTheme;
    ActionButtonsTheme actionButtonsTheme;
    MovableHandleTheme movableHandleTheme;
    QColor accentColor;
    TouchFeedback touchFeedback = TouchFeedback::pressAnimation;

    [[nodiscard]] static AnnotationEditorTheme buildCommonAnnotationEditorTheme();

    // A copy with the given buttons theme and, where given, aiming theme and feedback.
    [[nodiscard]] AnnotationEditorTheme
    copyWith(ActionButtonsTheme actionButtons,
             std::optional<AimingHandlesTheme> aimingHandles = std::nullopt,
             std::optional<TouchFeedback> feedback = std::nullopt) const;

    bool operator==(const AnnotationEditorTheme &) const = default;
};

} // namespace annotation_editor
