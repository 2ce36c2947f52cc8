#include "annotation_editor/common/annotation_editor_theme.h"

namespace annotation_editor {

namespace {

constexpr QRgb kEditorAccentPurple = 0xFFA422E1;
constexpr QRgb kEditorRegularGrey = 0xFF676B73;
constexpr QRgb kEditorDisabledGrey = 0xFFB8BABF;

} // namespace

ActionButtonsTheme
ActionButtonsTheme::copyWith(std::optional<QColor> highlighted, std::optional<QColor> regular,
                             std::optional<QColor> iconColor,
                             std::optional<std::optional<QColor>> textColor) const
{
    ActionButtonsTheme copy = *this;
    if (highlighted)
        copy.backgroundColorHighlighted = *highlighted;
    if (regular)
        copy.backgroundColorRegular = *regular;
    if (iconColor)
        copy.iconButtonIconColor = *iconColor;
    if (textColor)
        copy.textButtonTextColor = *textColor;
    return copy;
}

AimingHandlesTheme::AimingHandlesTheme(std::optional<QColor> color)
    : aimColor(color.value_or(QColor::fromRgba(kEditorAccentPurple)))
{}

AnnotationEditorTheme AnnotationEditorTheme::buildCommonAnnotationEditorTheme()
{
    const QColor accent = QColor::fromRgba(kEditorAccentPurple);
    QColor fill = accent;
    fill.setAlphaF(0.2f);
    QColor disabled = QColor::fromRgba(kEditorDisabledGrey);
    disabled.setAlphaF(0.7f);

    AnnotationEditorTheme theme;
    theme.defaultFigureAttributesFactory = std::make_shared<const DefaultFigureAttributesFactory>(
        FillAttributes{fill}, DefaultFigureAttributesFactory::standardStroke().copyWith(accent));
    theme.movableHandleTheme =
        MovableHandleTheme{QColor::fromRgba(kEditorRegularGrey), QColor::fromRgba(0xFFFFFFFF)};
    theme.aimingHandlesTheme = AimingHandlesTheme(accent);
    theme.actionButtonsTheme.backgroundColorHighlighted = accent;
    theme.actionButtonsTheme.backgroundColorRegular = QColor::fromRgba(kEditorRegularGrey);
    theme.actionButtonsTheme.iconButtonIconColor = QColor::fromRgba(0xFFFFFFFF);
    theme.actionButtonsTheme.disabledBackgroundColor = disabled;
    theme.touchFeedback = TouchFeedback::pressAnimation;
    theme.accentColor = accent;
    return theme;
}

AnnotationEditorTheme
AnnotationEditorTheme::copyWith(ActionButtonsTheme actionButtons,
                                std::optional<AimingHandlesTheme> aimingHandles,
                                std::optional<TouchFeedback> feedback) const
{
    AnnotationEditorTheme copy = *this;
    copy.actionButtonsTheme = std::move(actionButtons);
    if (aimingHandles)
        copy.aimingHandlesTheme = *aimingHandles;
    if (feedback)
        copy.touchFeedback = *feedback;
    return copy;
}

} // namespace annotation_editor
