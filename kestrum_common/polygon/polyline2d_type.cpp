#include "kestrum_common/polygon/polyline2d_type.h"

#include "kestrum_common/annotations/model_errors.h"

namespace kestrum::common {

std::string polyline2dTypeName(Polyline2dType type)
{
    switch (type) {
    case Polyline2dType::singleLineClosed:
        return "singleLineClosed";
    case Polyline2dType::singleLineOpen:
        return "singleLineOpen";
    case Polyline2dType::complex:
        return "complex";
    }
    return "complex";
}

QString toString(Polyline2dType type)
{
    return QStringLiteral("Polyline2dType.") + QString::fromStdString(polyline2dTypeName(type));
}

Polyline2dType polyline2d_type_serializer::fromJsonValue(const std::string &text)
{
    if (text == "complex")
        return Polyline2dType::complex;
    if (text == "singleLineClosed")
        return Polyline2dType::singleLineClosed;
    if (text == "singleLineOpen")
        return Polyline2dType::singleLineOpen;
    throw FormatException("Unknown polyline type: " + text);
}

} // namespace kestrum::common
