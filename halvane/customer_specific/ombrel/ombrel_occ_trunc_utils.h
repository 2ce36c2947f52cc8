#pragma once

#include <QRgb>
#include <QString>

#include <memory>
#include <span>

namespace kestrum::common {
class Annotation;
} // namespace kestrum::common

namespace halvane::customer_specific::ombrel {

// One occlusion or truncation class: the classification value the service uses, its rank
// (lower = more of the object is seen) and the colour it is drawn in (32-bit ARGB).
struct OccTruncClass
{
    QString value;
    int rank = 0;
    QRgb color = 0;
};

// Ombrel's occlusion and truncation classes, and the rules by which a cuboid takes one class
// of each from its related 2D boxes. The sequence page makes one only for Ombrel's datasets.
class OmbrelOccTruncUtils final
{
public:
    static constexpr QRgb kDefaultOccTruncColor = 0xFF41454D;

    // The tables in rank order, "unclassified" (rank -1) first.
    [[nodiscard]] static std::span<const OccTruncClass> occlusionClasses();
    [[nodiscard]] static std::span<const OccTruncClass> truncationClasses();
    [[nodiscard]] static const QString &unclassifiedValue();

    // The class's colour; the "unclassified" colour for a value outside the table.
    [[nodiscard]] QRgb getOcclusionColorOrDefault(const QString &value) const;
    [[nodiscard]] QRgb getTruncationColorOrDefault(const QString &value) const;
    [[nodiscard]] QRgb defaultOccTruncColor() const { return kDefaultOccTruncColor; }

    // The lowest-ranked class among the boxes' accepted "occlusion" ("truncation")
    // classifications, the name compared without regard to case. Boxes without one, values
    // outside the table and annotations that are not boxes are ignored; nothing found gives
    // "unclassified".
    [[nodiscard]] QString getLowestOcclusionValueOrDefault(
        std::span<const std::shared_ptr<const kestrum::common::Annotation>> boxes) const;
    [[nodiscard]] QString getLowestTruncationValueOrDefault(
        std::span<const std::shared_ptr<const kestrum::common::Annotation>> boxes) const;
};

} // namespace halvane::customer_specific::ombrel
