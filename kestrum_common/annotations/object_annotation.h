#pragma once

#include "kestrum_common/annotations/annotation.h"

#include <QString>

#include <optional>

namespace kestrum::common {

// An annotation of one payload type that names its object; shown as the object, or
// "Unknown Object" without one.
template <typename Data, AnnotationKind Kind> class ObjectAnnotation : public Annotation
{
public:
    ObjectAnnotation(Data data, AnnotationFields fields, std::optional<QString> object)
        : Annotation(Kind, std::move(fields)), m_data(std::move(data)), m_object(std::move(object))
    {}

    [[nodiscard]] const Data &data() const override { return m_data; }
    [[nodiscard]] const std::optional<QString> &object() const { return m_object; }
    [[nodiscard]] QString strObject() const override
    {
        return m_object.value_or(QStringLiteral("Unknown Object"));
    }

protected:
    [[nodiscard]] bool equalPayload(const Annotation &other) const override
    {
        const auto &o = static_cast<const ObjectAnnotation &>(other);
        return m_data == o.m_data && m_object == o.m_object;
    }

private:
    Data m_data;
    std::optional<QString> m_object;
};

} // namespace kestrum::common
