#include "annotation_editor/editor/editor_text.h"

#include <QLocale>

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <memory>

namespace annotation_editor {

QString numberText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    if (value == std::trunc(value) && std::abs(value) < 1e21)
        return QString::number(value, 'f', 1);
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString offsetText(const QPointF &offset)
{
    return QStringLiteral("Offset(%1, %2)").arg(numberText(offset.x()), numberText(offset.y()));
}

QString enumText(const QString &enumeration, const QString &value)
{
    return enumeration + QLatin1Char('.') + value;
}

QString listText(const QStringList &items)
{
    return QLatin1Char('[') + items.join(QStringLiteral(", ")) + QLatin1Char(']');
}

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

namespace {

QString unqualifiedClassName(const char *mangledName)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void *)> demangled(
        abi::__cxa_demangle(mangledName, nullptr, nullptr, &status), std::free);
    QString name = status == 0 && demangled ? QString::fromLatin1(demangled.get())
                                            : QString::fromLatin1(mangledName);
    // Drop template arguments before cutting the namespace, so "a::B<c::D>" gives "B".
    const auto templateStart = name.indexOf(QLatin1Char('<'));
    if (templateStart >= 0)
        name.truncate(templateStart);
    const auto namespaceEnd = name.lastIndexOf(QStringLiteral("::"));
    return namespaceEnd >= 0 ? name.mid(namespaceEnd + 2) : name;
}

} // namespace

QString className(const std::type_info &type)
{
    return unqualifiedClassName(type.name());
}

QString className(const std::type_index &type)
{
    return unqualifiedClassName(type.name());
}

} // namespace annotation_editor
