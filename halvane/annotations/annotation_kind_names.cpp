#include "halvane/annotations/annotation_kind_names.h"

#include "halvane/i18n/s.h"
#include "kestrum_common/annotations/model_errors.h"

namespace halvane::annotations {

using kestrum::common::AnnotationKind;

namespace {

const QString kObjectMaskName = QStringLiteral("Object Mask");

QString typeName(AnnotationKind kind)
{
    switch (kind) {
    case AnnotationKind::box:
        return QStringLiteral("Box");
    case AnnotationKind::cuboid:
        return QStringLiteral("Cuboid");
    case AnnotationKind::classification:
        return QStringLiteral("Classification");
    case AnnotationKind::polygon:
        return QStringLiteral("Polygon");
    case AnnotationKind::imageSegmentation:
        return QStringLiteral("ImageSegmentationAnnotation");
    case AnnotationKind::objectMask:
        return QStringLiteral("ObjectMask");
    case AnnotationKind::invalid:
        break;
    }
    return QStringLiteral("InvalidAnnotation");
}

} // namespace

QString AnnotationKindNames::userFriendlyName(TaskName task, const QObject *context)
{
    switch (task) {
    case TaskName::box:
        return S::of(context).common_taskName_box();
    case TaskName::cuboid:
        return S::of(context).common_taskName_cuboid();
    case TaskName::classification:
        return S::of(context).common_taskName_classify();
    case TaskName::crop:
        return S::of(context).common_taskName_crop();
    case TaskName::polygon:
        return S::of(context).common_taskName_polygon();
    case TaskName::imageSegmentation:
        return S::of(context).common_taskName_imageSegmentation();
    case TaskName::objectMask:
        return kObjectMaskName;
    case TaskName::pointCloudSegmentation:
    case TaskName::pointCloudPolyline:
    case TaskName::cuboid3d:
    case TaskName::polyline3d:
    case TaskName::dataCollection:
        break;
    }
    // The catalogue names only the app's own task kinds; the point-cloud tasks show their
    // service text.
    return kestrum::common::taskNameServerCode(task);
}

QString
AnnotationKindNames::userFriendlyAnnotationTypeName(const kestrum::common::Annotation &annotation,
                                                    const QObject *context)
{
    if (annotation.kind() == AnnotationKind::invalid)
        return typeName(annotation.kind());
    return userFriendlyName(correspondingTaskName(annotation), context);
}

TaskName AnnotationKindNames::correspondingTaskName(const kestrum::common::Annotation &annotation)
{
    switch (annotation.kind()) {
    case AnnotationKind::box:
        return TaskName::box;
    case AnnotationKind::cuboid:
        return TaskName::cuboid;
    case AnnotationKind::classification:
        return TaskName::classification;
    case AnnotationKind::polygon:
        return TaskName::polygon;
    case AnnotationKind::imageSegmentation:
        return TaskName::imageSegmentation;
    case AnnotationKind::objectMask:
        return TaskName::objectMask;
    case AnnotationKind::invalid:
        break;
    }
    throw kestrum::common::StateError(
        ("Cannot map annotation: " + typeName(annotation.kind())).toStdString());
}

} // namespace halvane::annotations
