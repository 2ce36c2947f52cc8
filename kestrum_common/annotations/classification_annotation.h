#pragma once

#include "kestrum_common/annotations/annotation.h"

#include <QString>

namespace kestrum::common {

// An answer about an object: the answer text and what is being classified.
class ClassificationData final : public AnnotationData
{
public:
    ClassificationData(QString value, QString object)
        : value(std::move(value)), object(std::move(object))
    {}
    bool operator==(const ClassificationData &o) const
    {
        return value == o.value && object == o.object;
    }

    QString value;
    QString object;
};

class Classification final : public Annotation
{
public:
    Classification(ClassificationData data, AnnotationFields fields)
        : Annotation(AnnotationKind::classification, std::move(fields)), m_data(std::move(data))
    {}
    [[nodiscard]] const ClassificationData &data() const override { return m_data; }
    [[nodiscard]] QString strObject() const override { return m_data.object; }

protected:
    [[nodiscard]] bool equalPayload(const Annotation &other) const override
    {
        return m_data == static_cast<const Classification &>(other).m_data;
    }

private:
    ClassificationData m_data;
};

} // namespace kestrum::common
