#pragma once

#include "kestrum_common/annotations/annotation.h"
#include "kestrum_common/mask/object_mask_annotation_data.h"

#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

namespace kestrum::common {

// Whether an object mask's data holds the real mask.
enum class MaskLoadStatus { loaded, loading, failed };

// "MaskLoadStatus.loaded".
[[nodiscard]] QString toString(MaskLoadStatus status);

// A pixel mask of one object. One read with a storage link starts as loading with a 1 x 1
// placeholder and becomes loaded (real mask) or failed (placeholder kept) once hydrated.
class ObjectMask final : public Annotation
{
public:
    ObjectMask(ObjectMaskAnnotationData data, AnnotationFields fields,
               std::optional<QString> object, std::optional<QUrl> dataUrl,
               MaskLoadStatus loadStatus);

    [[nodiscard]] const ObjectMaskAnnotationData &data() const override { return m_data; }
    [[nodiscard]] QString strObject() const override;
    [[nodiscard]] bool hasTrackingUid() const override { return true; }
    [[nodiscard]] std::optional<QUuid> objectTrackingUid() const override
    {
        return m_data.trackingUid();
    }

    [[nodiscard]] const std::optional<QString> &object() const { return m_object; }
    [[nodiscard]] const std::optional<QUrl> &dataUrl() const { return m_dataUrl; }
    [[nodiscard]] MaskLoadStatus loadStatus() const { return m_loadStatus; }

    // Every field kept, with the given status and, when given, the given data.
    [[nodiscard]] std::shared_ptr<const ObjectMask>
    copyWith(MaskLoadStatus loadStatus,
             std::optional<ObjectMaskAnnotationData> data = std::nullopt) const;

protected:
    [[nodiscard]] bool equalPayload(const Annotation &other) const override;

private:
    ObjectMaskAnnotationData m_data;
    std::optional<QString> m_object;
    std::optional<QUrl> m_dataUrl;
    MaskLoadStatus m_loadStatus;
};

} // namespace kestrum::common
