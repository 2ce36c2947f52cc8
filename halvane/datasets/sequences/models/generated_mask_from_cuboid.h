#pragma once

#include <QString>
#include <QUuid>

#include <memory>

namespace kestrum::common {
class SegmentationMask2D;
}

namespace halvane::sequences {

// A mask generated from a cuboid's points in one camera image, handed to the object-mask
// editor: the uid of the cuboid's object, its label (empty without one) and the mask.
struct GeneratedMaskFromCuboid
{
    QUuid objectUid;
    QString label;
    std::shared_ptr<kestrum::common::SegmentationMask2D> mask;
};

} // namespace halvane::sequences
