#pragma once

#include "annotation_editor/editor/editor_records.h"
#include "annotation_editor/editor/value_ptr.h"

#include <QColor>
#include <QString>
#include <QVariant>

#include <optional>
#include <utility>
#include <vector>

namespace annotation_editor {

// An icon-font glyph by its code point, in the light style unless `solid`.
struct EditorIcon
{
    char32_t codePoint = 0;
    bool solid = false;
    bool operator==(const EditorIcon &) const = default;
};

// A second icon drawn over an icon button's icon; no colour: the icon's colour.
struct OverlayIconInfo
{
    EditorIcon icon;
    std::optional<QColor> color;
    bool operator==(const OverlayIconInfo &) const = default;
};

// A control's tooltip; it prefers to show above the control unless `preferBelow`.
struct EditorLayoutElementTooltipInfo
{
    QString message;
    bool preferBelow = false;
    bool operator==(const EditorLayoutElementTooltipInfo &) const = default;
};

// Option values in their order, each with its label.
using EditorOptionList = std::vector<std::pair<QVariant, QString>>;

// How one chrome element looks. Presentations are immutable values compared over all their
// fields (the chrome keeps a control while its element compares equal, so every field that
// changes the control takes part). The key, when present, becomes the control's element key.
class EditorLayoutElementPresentation
{
public:
    explicit EditorLayoutElementPresentation(std::optional<QString> key = std::nullopt)
        : key(std::move(key))
    {}
    virtual ~EditorLayoutElementPresentation() = default;

    std::optional<QString> key;

    [[nodiscard]] virtual bool equals(const EditorLayoutElementPresentation &other) const
    {
        return typeid(*this) == typeid(other) && key == other.key;
    }
    [[nodiscard]] QString typeName() const;
    [[nodiscard]] virtual QString toText() const;
};

using PresentationPtr = ValuePtr<EditorLayoutElementPresentation>;

// Gives a presentation class its equality over all its fields.
template <typename Derived> class EditorPresentationOf : public EditorLayoutElementPresentation
{
public:
    using EditorLayoutElementPresentation::EditorLayoutElementPresentation;
    [[nodiscard]] bool equals(const EditorLayoutElementPresentation &other) const override
    {
        return typeid(other) == typeid(Derived) &&
               static_cast<const Derived &>(*this) == static_cast<const Derived &>(other);
    }
    bool operator==(const EditorPresentationOf &other) const { return key == other.key; }
};

// A text button. Absent colours: the theme's highlighted background and text-button text
// colour. `expandInRow`: the app chrome lets it take a share of its row's free width.
class TextButtonPresentation final : public EditorPresentationOf<TextButtonPresentation>
{
public:
    explicit TextButtonPresentation(QString text = {}) : text(std::move(text)) {}

    QString text;
    std::optional<QColor> backgroundColor;
    std::optional<QColor> textColor;
    bool expandInRow = false;

    [[nodiscard]] QString toText() const override;
    bool operator==(const TextButtonPresentation &) const = default;
};

// An icon button. Absent colours: the theme's regular background and icon colour.
class IconButtonPresentation final : public EditorPresentationOf<IconButtonPresentation>
{
public:
    explicit IconButtonPresentation(EditorIcon icon = {}) : icon(icon) {}

    EditorIcon icon;
    std::optional<QColor> backgroundColor;
    std::optional<QColor> iconColor;
    std::optional<QString> label;
    std::optional<OverlayIconInfo> overlayIcon;
    std::optional<EditorLayoutElementTooltipInfo> tooltip;

    [[nodiscard]] QString toText() const override;
    bool operator==(const IconButtonPresentation &) const = default;
};

// An icon button that asks for confirmation before its action runs.
class ItemWithConfirmationPresentation final
    : public EditorPresentationOf<ItemWithConfirmationPresentation>
{
public:
    ItemWithConfirmationPresentation(IconButtonPresentation button, QString title, QString message)
        : button(std::move(button)), title(std::move(title)), message(std::move(message))
    {}

    IconButtonPresentation button;
    QString title;
    QString message;

    [[nodiscard]] QString toText() const override;
    bool operator==(const ItemWithConfirmationPresentation &) const = default;
};

// A text button that opens a sheet of options.
class ItemWithOptionsPresentation final : public EditorPresentationOf<ItemWithOptionsPresentation>
{
public:
    TextButtonPresentation button;
    QString sheetTitle;
    bool enabled = true;
    EditorOptionList options;
    std::optional<QVariant> selected;

    [[nodiscard]] QString toText() const override;
    bool operator==(const ItemWithOptionsPresentation &) const = default;
};

// One titled group of options of a grouped-option item.
struct OptionCategoryPresentation
{
    QString title;
    EditorOptionList options;
    bool operator==(const OptionCategoryPresentation &) const = default;
};

// A text button that opens a searchable sheet of options in categories; always enabled.
class ItemWithGroupedOptionsPresentation final
    : public EditorPresentationOf<ItemWithGroupedOptionsPresentation>
{
public:
    TextButtonPresentation button;
    QString sheetTitle;
    bool enabled = true;
    std::vector<OptionCategoryPresentation> categories;
    std::optional<QVariant> selected;

    [[nodiscard]] QString toText() const override;
    bool operator==(const ItemWithGroupedOptionsPresentation &) const = default;
};

// A red message box.
class ErrorPresentation final : public EditorPresentationOf<ErrorPresentation>
{
public:
    explicit ErrorPresentation(QString message) : message(std::move(message)) {}
    QString message;
    [[nodiscard]] QString toText() const override;
    bool operator==(const ErrorPresentation &) const = default;
};

// An amber message box.
class UserNotePresentation final : public EditorPresentationOf<UserNotePresentation>
{
public:
    explicit UserNotePresentation(QString message) : message(std::move(message)) {}
    QString message;
    [[nodiscard]] QString toText() const override;
    bool operator==(const UserNotePresentation &) const = default;
};

// The element gets no control.
class HideItemEditorLayoutElementPresentation final
    : public EditorPresentationOf<HideItemEditorLayoutElementPresentation>
{
public:
    bool operator==(const HideItemEditorLayoutElementPresentation &) const = default;
};

// The busy overlay.
class ActivityIndicatorEditorLayoutElementPresentation final
    : public EditorPresentationOf<ActivityIndicatorEditorLayoutElementPresentation>
{
public:
    explicit ActivityIndicatorEditorLayoutElementPresentation(ActivityIndicatorConfig config)
        : config(std::move(config))
    {}
    ActivityIndicatorConfig config;
    [[nodiscard]] QString toText() const override;
    bool operator==(const ActivityIndicatorEditorLayoutElementPresentation &) const = default;
};

// Whether the app chrome splits its tool-action row with a blank filler in the middle.
struct ToolActionsRowConfig
{
    bool splitRowWithFiller = false;
    bool operator==(const ToolActionsRowConfig &) const = default;
};

// One category of options as the grouped-option picker shows it.
struct OptionCategory
{
    QString title;
    std::vector<QVariant> options;
    bool operator==(const OptionCategory &) const = default;
};

template <typename P, typename... Args>
[[nodiscard]] PresentationPtr makePresentation(Args &&...args)
{
    return PresentationPtr(std::make_shared<const P>(std::forward<Args>(args)...));
}

[[nodiscard]] QString presentationText(const PresentationPtr &presentation);

} // namespace annotation_editor
