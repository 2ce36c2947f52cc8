#pragma once

#include <QPointF>
#include <QString>
#include <QStringList>

#include <typeindex>
#include <typeinfo>

namespace annotation_editor {

// The one writer of the text forms that figure uids, handle uids and reported messages use.

// A real number as the editor writes it: whole values keep one decimal place ("12.0"),
// others the shortest form that reads back to the same value ("0.1235").
[[nodiscard]] QString numberText(double value);
// "Offset(x, y)" with both numbers as numberText writes them.
[[nodiscard]] QString offsetText(const QPointF &offset);
// "Enumeration.value".
[[nodiscard]] QString enumText(const QString &enumeration, const QString &value);
// "[a, b]".
[[nodiscard]] QString listText(const QStringList &items);
// "true" or "false".
[[nodiscard]] QString boolText(bool value);
// The unqualified class name of a type ("PolygonFigure" for annotation_editor::PolygonFigure).
[[nodiscard]] QString className(const std::type_info &type);
[[nodiscard]] QString className(const std::type_index &type);

} // namespace annotation_editor
