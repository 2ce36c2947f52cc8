#include "kestrum_common/annotations/annotation_source.h"

#include <nlohmann/json.hpp>

namespace kestrum::common {

namespace {

std::optional<QString> text(const nlohmann::ordered_json &map, const char *key)
{
    const auto found = map.find(key);
    if (found == map.end() || !found->is_string())
        return std::nullopt;
    return QString::fromStdString(found->get<std::string>());
}

} // namespace

AnnotationSource AnnotationSource::manual()
{
    return {QStringLiteral("manual_draw"), QStringLiteral("Manual"), true};
}

AnnotationSource AnnotationSource::converted3d()
{
    return {QStringLiteral("converted_3d"), QStringLiteral("From 3D"), true};
}

AnnotationSource AnnotationSource::imported()
{
    return {QStringLiteral("imported"), QStringLiteral("Imported"), true};
}

AnnotationSource AnnotationSource::unspecified()
{
    return {QStringLiteral("unspecified"), QStringLiteral("Unspecified"), false};
}

AnnotationSource AnnotationSource::of(const Annotation &annotation)
{
    const auto &metadata = annotation.fields().metadata;
    if (!metadata)
        return unspecified();
    const auto &map = metadata->json();
    auto provenance = map.find("provenance");
    if (provenance == map.end() || provenance->is_null())
        provenance = map.find("_provenance");
    if (provenance == map.end() || !provenance->is_object())
        return unspecified();
    const auto origin = text(*provenance, "origin");
    const auto model = text(*provenance, "model");
    const auto runId = text(*provenance, "run_id");
    if (origin == QLatin1String("manual_draw"))
        return manual();
    if (origin == QLatin1String("converted_3d"))
        return converted3d();
    if (origin == QLatin1String("imported"))
        return imported();
    if (origin != QLatin1String("model") || (!model && !runId))
        return unspecified();
    const QString label = model && runId ? *model + QStringLiteral(" \u2014 ") + *runId
                                         : model.value_or(runId.value_or(QString()));
    return {runId ? *runId : *model, label, true};
}

} // namespace kestrum::common
