#include "halvane/customer_specific/ombrel/ombrel_occ_trunc_utils.h"

#include "kestrum_common/annotations/classification_annotation.h"

#include <array>
#include <optional>

namespace halvane::customer_specific::ombrel {

namespace {

const std::array<OccTruncClass, 5> &ombrelOcclusionTable()
{
    static const std::array<OccTruncClass, 5> table = {{
        {QStringLiteral("unclassified"), -1, 0xFF41454D},
        {QStringLiteral("<20% (mostly visible)"), 0, 0xFF227016},
        {QStringLiteral("20-60%"), 1, 0xFFCB950D},
        {QStringLiteral(">60% (mostly hidden)"), 2, 0xFF40A2C7},
        {QStringLiteral("100%"), 3, 0xFFBC2929},
    }};
    return table;
}

const std::array<OccTruncClass, 4> &ombrelTruncationTable()
{
    static const std::array<OccTruncClass, 4> table = {{
        {QStringLiteral("unclassified"), -1, 0xFF41454D},
        {QStringLiteral("<20% cut off"), 0, 0xFF227016},
        {QStringLiteral("20-60%"), 1, 0xFFCB950D},
        {QStringLiteral(">60% (mostly cut off)"), 2, 0xFFB24E2D},
    }};
    return table;
}

const OccTruncClass *ombrelClassOf(std::span<const OccTruncClass> table, const QString &value)
{
    for (const OccTruncClass &entry : table) {
        if (entry.value == value)
            return &entry;
    }
    return nullptr;
}

// The value of the box's first accepted classification with that name.
std::optional<QString> ombrelAcceptedClassification(const kestrum::common::Annotation &box,
                                                    QLatin1String name)
{
    for (const auto &child : box.fields().children) {
        if (!child || child->kind() != kestrum::common::AnnotationKind::classification ||
            child->fields().status != kestrum::common::AnnotationStatus::accepted)
            continue;
        const auto &classification = static_cast<const kestrum::common::Classification &>(*child);
        if (classification.data().object.compare(name, Qt::CaseInsensitive) == 0)
            return classification.data().value;
    }
    return std::nullopt;
}

QString ombrelLowestClass(std::span<const OccTruncClass> table, QLatin1String name,
                          std::span<const std::shared_ptr<const kestrum::common::Annotation>> boxes)
{
    const OccTruncClass *lowest = nullptr;
    for (const auto &box : boxes) {
        if (!box || box->kind() != kestrum::common::AnnotationKind::box)
            continue;
        const auto value = ombrelAcceptedClassification(*box, name);
        const OccTruncClass *entry = value ? ombrelClassOf(table, *value) : nullptr;
        if (entry && (!lowest || entry->rank < lowest->rank))
            lowest = entry;
    }
    return lowest ? lowest->value : OmbrelOccTruncUtils::unclassifiedValue();
}

} // namespace

std::span<const OccTruncClass> OmbrelOccTruncUtils::occlusionClasses()
{
    return ombrelOcclusionTable();
}

std::span<const OccTruncClass> OmbrelOccTruncUtils::truncationClasses()
{
    return ombrelTruncationTable();
}

const QString &OmbrelOccTruncUtils::unclassifiedValue()
{
    return ombrelOcclusionTable().front().value;
}

QRgb OmbrelOccTruncUtils::getOcclusionColorOrDefault(const QString &value) const
{
    const OccTruncClass *entry = ombrelClassOf(occlusionClasses(), value);
    return entry ? entry->color : kDefaultOccTruncColor;
}

QRgb OmbrelOccTruncUtils::getTruncationColorOrDefault(const QString &value) const
{
    const OccTruncClass *entry = ombrelClassOf(truncationClasses(), value);
    return entry ? entry->color : kDefaultOccTruncColor;
}

QString OmbrelOccTruncUtils::getLowestOcclusionValueOrDefault(
    std::span<const std::shared_ptr<const kestrum::common::Annotation>> boxes) const
{
    return ombrelLowestClass(occlusionClasses(), QLatin1String("occlusion"), boxes);
}

QString OmbrelOccTruncUtils::getLowestTruncationValueOrDefault(
    std::span<const std::shared_ptr<const kestrum::common::Annotation>> boxes) const
{
    return ombrelLowestClass(truncationClasses(), QLatin1String("truncation"), boxes);
}

} // namespace halvane::customer_specific::ombrel
