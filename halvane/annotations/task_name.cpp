#include "halvane/annotations/task_name.h"

#include "halvane/annotations/cuboid_annotation.h"
#include "kestrum_common/annotations/box_annotation.h"
#include "kestrum_common/annotations/classification_annotation.h"
#include "kestrum_common/annotations/image_segmentation_annotation.h"
#include "kestrum_common/annotations/object_mask.h"
#include "kestrum_common/annotations/polygon_annotation.h"
#include "kestrum_telemetry/kestrum_telemetry_logger.h"
#include "platform/console/console_print.h"

#include <cxxabi.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <utility>

namespace halvane {

namespace {

// The unqualified class name of a dynamic type ("InvalidAnnotation").
QString className(const std::type_info &type)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void *)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    QString name = QString::fromLatin1(status == 0 && demangled ? demangled.get() : type.name());
    // Template arguments may hold "::" too; only the part before them names the class.
    const qsizetype templateStart = name.indexOf(QLatin1Char('<'));
    const qsizetype scopeEnd =
        name.lastIndexOf(QLatin1String("::"), templateStart < 0 ? -1 : templateStart);
    if (scopeEnd >= 0)
        name.remove(0, scopeEnd + 2);
    return name;
}

template <typename Kind> bool is(const kestrum::common::Annotation &annotation)
{
    return dynamic_cast<const Kind *>(&annotation) != nullptr;
}

} // namespace

std::optional<TaskName> TaskNameFactory::fromKestrumServerCode(const QString &code)
{
    static const std::array<std::pair<const char *, TaskName>, 7> kCodes{{
        {"box", TaskName::box},
        {"cuboid", TaskName::cuboid},
        {"classification", TaskName::classification},
        {"crop", TaskName::crop},
        {"polygon", TaskName::polygon},
        {"image segmentation", TaskName::imageSegmentation},
        {"object mask", TaskName::objectMask},
    }};
    for (const auto &[serverCode, name] : kCodes) {
        if (code == QLatin1String(serverCode))
            return name;
    }
    kestrum::telemetry::debugPrintAndCaptureException(
        QStringLiteral("Task name is not defined for ") + code);
    return std::nullopt;
}

std::optional<TaskName>
TaskNameFactory::forAnnotation(const kestrum::common::Annotation &annotation)
{
    using namespace kestrum::common;
    // By class, not by the kind tag: a class the table does not list has no task even when it
    // shares a tag with one that does.
    if (is<ImageSegmentationAnnotation>(annotation))
        return TaskName::imageSegmentation;
    if (is<annotations::Cuboid>(annotation))
        return TaskName::cuboid;
    if (is<Classification>(annotation))
        return TaskName::classification;
    if (is<Polygon>(annotation))
        return TaskName::polygon;
    if (is<Box>(annotation))
        return TaskName::box;
    if (is<ObjectMask>(annotation))
        return TaskName::objectMask;
    platform::debugPrint(QStringLiteral("Task name is not defined for ") +
                         className(typeid(annotation)));
    return std::nullopt;
}

} // namespace halvane
