#include "annotation_editor/editor/chrome/editor_layout_presentation.h"

#include "annotation_editor/editor/editor_text.h"

namespace annotation_editor {

namespace {

QString presentationColorText(const std::optional<QColor> &color)
{
    if (!color)
        return QStringLiteral("null");
    return QStringLiteral("Color(0x") +
           QString::number(color->rgba(), 16).rightJustified(8, QLatin1Char('0')).toUpper() +
           QLatin1Char(')');
}

QString presentationKeyText(const std::optional<QString> &key)
{
    return key ? *key : QStringLiteral("null");
}

QString presentationIconText(const EditorIcon &icon)
{
    return QStringLiteral("U+") + QString::number(icon.codePoint, 16).toUpper() +
           (icon.solid ? QStringLiteral(" solid") : QString());
}

} // namespace

QString EditorLayoutElementPresentation::typeName() const
{
    return className(typeid(*this));
}

QString EditorLayoutElementPresentation::toText() const
{
    return typeName() + QStringLiteral("(key: ") + presentationKeyText(key) + QLatin1Char(')');
}

QString TextButtonPresentation::toText() const
{
    return QStringLiteral("TextButtonPresentation(key: ") + presentationKeyText(key) +
           QStringLiteral(", text: ") + text + QStringLiteral(", backgroundColor: ") +
           presentationColorText(backgroundColor) + QStringLiteral(", textColor: ") +
           presentationColorText(textColor) + QStringLiteral(", expandInRow: ") +
           boolText(expandInRow) + QLatin1Char(')');
}

QString IconButtonPresentation::toText() const
{
    return QStringLiteral("IconButtonPresentation(key: ") + presentationKeyText(key) +
           QStringLiteral(", icon: ") + presentationIconText(icon) +
           QStringLiteral(", backgroundColor: ") + presentationColorText(backgroundColor) +
           QStringLiteral(", iconColor: ") + presentationColorText(iconColor) +
           QStringLiteral(", tooltip: ") + (tooltip ? tooltip->message : QStringLiteral("null")) +
           QLatin1Char(')');
}

QString ItemWithConfirmationPresentation::toText() const
{
    return QStringLiteral("ItemWithConfirmationPresentation(button: ") + button.toText() +
           QStringLiteral(", title: ") + title + QStringLiteral(", message: ") + message +
           QLatin1Char(')');
}

QString ItemWithOptionsPresentation::toText() const
{
    return QStringLiteral("ItemWithOptionsPresentation(button: ") + button.toText() +
           QStringLiteral(", sheetTitle: ") + sheetTitle + QStringLiteral(", enabled: ") +
           boolText(enabled) + QStringLiteral(", options: ") + QString::number(options.size()) +
           QLatin1Char(')');
}

QString ItemWithGroupedOptionsPresentation::toText() const
{
    return QStringLiteral("ItemWithGroupedOptionsPresentation(button: ") + button.toText() +
           QStringLiteral(", sheetTitle: ") + sheetTitle + QStringLiteral(", categories: ") +
           QString::number(categories.size()) + QLatin1Char(')');
}

QString ErrorPresentation::toText() const
{
    return QStringLiteral("ErrorPresentation(") + message + QLatin1Char(')');
}

QString UserNotePresentation::toText() const
{
    return QStringLiteral("UserNotePresentation(") + message + QLatin1Char(')');
}

QString ActivityIndicatorEditorLayoutElementPresentation::toText() const
{
    return QStringLiteral("ActivityIndicatorEditorLayoutElementPresentation(message: ") +
           config.message.value_or(QStringLiteral("null")) + QLatin1Char(')');
}

QString presentationText(const PresentationPtr &presentation)
{
    return presentation ? presentation->toText() : QStringLiteral("null");
}

} // namespace annotation_editor
