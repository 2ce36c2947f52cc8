#include "kestrum_common/annotations/object_mask.h"

namespace kestrum::common {

QString toString(MaskLoadStatus status)
{
    switch (status) {
    case MaskLoadStatus::loaded:
        return QStringLiteral("MaskLoadStatus.loaded");
    case MaskLoadStatus::loading:
        return QStringLiteral("MaskLoadStatus.loading");
    case MaskLoadStatus::failed:
        break;
    }
    return QStringLiteral("MaskLoadStatus.failed");
}

ObjectMask::ObjectMask(ObjectMaskAnnotationData data, AnnotationFields fields,
                       std::optional<QString> object, std::optional<QUrl> dataUrl,
                       MaskLoadStatus loadStatus)
    : Annotation(AnnotationKind::objectMask, std::move(fields)), m_data(std::move(data)),
      m_object(std::move(object)), m_dataUrl(std::move(dataUrl)), m_loadStatus(loadStatus)
{}

QString ObjectMask::strObject() const
{
    return m_object.value_or(QStringLiteral("Unknown Object"));
}

std::shared_ptr<const ObjectMask>
ObjectMask::copyWith(MaskLoadStatus loadStatus, std::optional<ObjectMaskAnnotationData> data) const
{
    return std::make_shared<const ObjectMask>(data ? std::move(*data) : m_data, fields(), m_object,
                                              m_dataUrl, loadStatus);
}

bool ObjectMask::equalPayload(const Annotation &other) const
{
    const auto &o = static_cast<const ObjectMask &>(other);
    return m_data == o.m_data && m_object == o.m_object && m_dataUrl == o.m_dataUrl &&
           m_loadStatus == o.m_loadStatus;
}

} // namespace kestrum::common
