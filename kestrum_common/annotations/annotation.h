#pragma once

#include "kestrum_api/models/annotation_project.h"
#include "kestrum_api/runtime/api_json.h"
#include "kestrum_common/annotations/annotation_data.h"
#include "kestrum_common/annotations/annotation_status.h"

#include <QString>
#include <QUuid>

#include <memory>
#include <optional>
#include <vector>

namespace kestrum::common {

class Annotation;
using AnnotationPtr = std::shared_ptr<const Annotation>;

// The kinds of annotation the app shows.
enum class AnnotationKind {
    box,
    cuboid,
    classification,
    polygon,
    imageSegmentation,
    objectMask,
    invalid
};

// What every annotation carries besides its data: metadata, identity, children, project,
// review status and the people who made and reviewed it.
struct AnnotationFields
{
    // Free metadata (a JSON object), shared and never changed.
    std::optional<api::JsonObject> metadata;
    std::optional<QString> uid;
    std::vector<AnnotationPtr> children;
    std::optional<api::AnnotationProject> project;
    std::optional<AnnotationStatus> status;
    std::optional<QString> reviewerName, reviewerUid, reviewerUsername, reviewerPicture;
    std::optional<QString> annotatorName, annotatorUid, annotatorUsername, annotatorPicture;
    std::optional<bool> wasEdited;

    // Children compare element by element by value.
    bool operator==(const AnnotationFields &other) const;
};

// An annotation of an item: one kind of payload plus the shared fields. Immutable once built;
// held through AnnotationPtr.
class Annotation
{
public:
    Annotation(const Annotation &) = delete;
    Annotation &operator=(const Annotation &) = delete;
    virtual ~Annotation() = default;

    [[nodiscard]] AnnotationKind kind() const { return m_kind; }
    [[nodiscard]] const AnnotationFields &fields() const { return m_fields; }
    [[nodiscard]] virtual const AnnotationData &data() const = 0;
    // The object's text, shown as the annotation's name.
    [[nodiscard]] virtual QString strObject() const = 0;
    // Kinds that name a physical object across images answer true and give its uid.
    [[nodiscard]] virtual bool hasTrackingUid() const { return false; }
    [[nodiscard]] virtual std::optional<QUuid> objectTrackingUid() const { return std::nullopt; }
    // The payload's rectangle; none for payloads without one (a payload with no rectangle rule
    // is reported first).
    [[nodiscard]] std::optional<DoubleRect> enclosingRect() const;

    // Same kind, equal data and own fields, equal shared fields.
    bool operator==(const Annotation &other) const;

protected:
    Annotation(AnnotationKind kind, AnnotationFields fields)
        : m_kind(kind), m_fields(std::move(fields))
    {}
    // Data and the kind's own fields; `other` is of the same kind.
    [[nodiscard]] virtual bool equalPayload(const Annotation &other) const = 0;

private:
    AnnotationKind m_kind;
    AnnotationFields m_fields;
};

// Entries that cannot or need not be shown; lists drop them.
class InvalidAnnotationData final : public AnnotationData
{
};

class InvalidAnnotation final : public Annotation
{
public:
    // The one constant.
    [[nodiscard]] static const AnnotationPtr &instance();

    [[nodiscard]] const AnnotationData &data() const override { return m_data; }
    [[nodiscard]] QString strObject() const override { return QStringLiteral("Invalid"); }

    InvalidAnnotation() : Annotation(AnnotationKind::invalid, {}) {}

protected:
    [[nodiscard]] bool equalPayload(const Annotation &) const override { return true; }

private:
    InvalidAnnotationData m_data;
};

} // namespace kestrum::common
