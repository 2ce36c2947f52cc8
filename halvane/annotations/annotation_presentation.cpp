#include "halvane/annotations/annotation_presentation.h"

#include "kestrum_common/annotations/annotation_source.h"
#include "kestrum_common/annotations/box_annotation.h"
#include "kestrum_common/annotations/box_metadata.h"
#include "kestrum_common/annotations/classification_annotation.h"
#include "kestrum_ui_kit/colors/ui_kit_colors_for_objects.h"

#include <QSet>

namespace halvane::annotations {

using kestrum::common::Annotation;
using kestrum::common::AnnotationColorMode;
using kestrum::common::AnnotationKind;
using kestrum::common::AnnotationStatus;
using kestrum::common::Classification;
using kestrum::ui_kit::UIKitColorsForObjects;

namespace {

constexpr QRgb kGrey = 0xFF9C9FA6;
constexpr QRgb kUnclassified = 0xFF41454D;

bool isClassification(const kestrum::common::AnnotationPtr &a, bool acceptedOnly)
{
    return a && a->kind() == AnnotationKind::classification &&
           (!acceptedOnly || a->fields().status == AnnotationStatus::accepted);
}

QRgb occlusionColor(const Classification *classification)
{
    const QString value = classification ? classification->data().value : QString();
    if (value == QLatin1String("<20% (mostly visible)"))
        return 0xFF227016;
    if (value == QLatin1String("20-60%"))
        return 0xFFCB950D;
    if (value == QLatin1String(">60% (mostly hidden)"))
        return 0xFF40A2C7;
    if (value == QLatin1String("100%"))
        return 0xFFBC2929;
    return kUnclassified;
}

QRgb truncationColor(const Classification *classification)
{
    const QString value = classification ? classification->data().value : QString();
    if (value == QLatin1String("<20% cut off"))
        return 0xFF227016;
    if (value == QLatin1String("20-60%"))
        return 0xFFCB950D;
    if (value == QLatin1String(">60% (mostly cut off)"))
        return 0xFFB24E2D;
    return kUnclassified;
}

} // namespace

QRgb AnnotationPresentation::getColor(const Annotation &annotation,
                                      const AnnotationColorOptions &options)
{
    const auto server = [&options](const std::optional<QString> &text) -> std::optional<QRgb> {
        if (!options.serverColorLookup || !text)
            return std::nullopt;
        return options.serverColorLookup(*text);
    };
    const QString object = annotation.strObject();
    const QRgb base = server(object).value_or(UIKitColorsForObjects::fromName(object).rgba());
    const auto valueColor = [&](const QString &value) -> std::optional<QRgb> {
        if (auto color = server(value))
            return color;
        if (options.isQuendalDataset) {
            const auto quendal = UIKitColorsForObjects::colorForQuendalLabel(value);
            if (quendal)
                return quendal->rgba();
        }
        return std::nullopt;
    };
    try {
        switch (options.colorMode) {
        case AnnotationColorMode::label: {
            if (annotation.kind() != AnnotationKind::box &&
                annotation.kind() != AnnotationKind::polygon)
                return base;
            for (const auto &child : annotation.fields().children) {
                if (!isClassification(child, true))
                    continue;
                const QString value = static_cast<const Classification &>(*child).data().value;
                return valueColor(value).value_or(UIKitColorsForObjects::fromName(value).rgba());
            }
            return base;
        }
        case AnnotationColorMode::trackingUid: {
            const auto uid =
                annotation.hasTrackingUid() ? annotation.objectTrackingUid() : std::nullopt;
            if (!uid)
                return base;
            return UIKitColorsForObjects::getRandomColorUsingHash(
                       uid->toString(QUuid::WithoutBraces))
                .rgba();
        }
        case AnnotationColorMode::source: {
            const auto source = kestrum::common::AnnotationSource::of(annotation);
            return source.isKnown
                       ? UIKitColorsForObjects::getRandomColorUsingHash(source.key).rgba()
                       : kGrey;
        }
        case AnnotationColorMode::occlusion:
            if (annotation.kind() != AnnotationKind::box)
                return base;
            return occlusionColor(kestrum::common::box_metadata::occlusionClassification(
                static_cast<const kestrum::common::Box &>(annotation)));
        case AnnotationColorMode::truncation:
            if (annotation.kind() != AnnotationKind::box)
                return base;
            return truncationColor(kestrum::common::box_metadata::truncationClassification(
                static_cast<const kestrum::common::Box &>(annotation)));
        case AnnotationColorMode::trafficLightState:
            return kGrey;
        case AnnotationColorMode::byClassification: {
            if (!options.classificationName)
                return base;
            for (const auto &child : annotation.fields().children) {
                if (!isClassification(child, true))
                    continue;
                const auto &data = static_cast<const Classification &>(*child).data();
                if (data.object.compare(*options.classificationName, Qt::CaseInsensitive) != 0)
                    continue;
                if (data.value.isEmpty())
                    return kUnclassified;
                return valueColor(data.value)
                    .value_or(UIKitColorsForObjects::colorForClassificationValue(
                                  *options.classificationName, data.value)
                                  .rgba());
            }
            return kUnclassified;
        }
        default:
            return base;
        }
    } catch (const std::exception &) {
        return base;
    }
}

std::vector<LabelRenderingInfo>
AnnotationPresentation::classificationsGrouped(const Annotation &annotation, bool acceptedOnly)
{
    std::optional<QString> own;
    if (annotation.kind() == AnnotationKind::classification &&
        (!acceptedOnly || annotation.fields().status == AnnotationStatus::accepted))
        own = static_cast<const Classification &>(annotation).data().value;
    std::vector<LabelRenderingInfo> collected;
    for (const auto &child : annotation.fields().children) {
        if (!isClassification(child, acceptedOnly))
            continue;
        auto labels = classificationsGrouped(*child, acceptedOnly);
        for (auto &label : labels) {
            if (!label.annotation)
                label.annotation = child;
            collected.push_back(std::move(label));
        }
    }
    if (!own)
        return collected;
    if (!collected.empty()) {
        const QString prefix = *own + QLatin1Char(' ') +
                               QString::fromUtf8(kClassificationNestingSeparator) +
                               QLatin1Char(' ');
        for (auto &label : collected)
            label.label = prefix + label.label;
        return collected;
    }
    return {LabelRenderingInfo{*own, getColor(annotation), nullptr}};
}

QString AnnotationPresentation::getText(const Annotation &annotation,
                                        AnnotationCanvasLabelTextMode mode)
{
    switch (mode) {
    case AnnotationCanvasLabelTextMode::label: {
        const auto labels = classificationsGrouped(annotation, true);
        return labels.empty() ? annotation.strObject() : labels.front().label.toUpper();
    }
    case AnnotationCanvasLabelTextMode::trackingUid: {
        const auto uid =
            annotation.hasTrackingUid() ? annotation.objectTrackingUid() : std::nullopt;
        return uid ? uid->toString(QUuid::WithoutBraces).left(8) : annotation.strObject();
    }
    case AnnotationCanvasLabelTextMode::taskResultUid:
        return annotation.fields().uid.value_or(QString()).left(8);
    case AnnotationCanvasLabelTextMode::object:
        break;
    }
    return annotation.strObject();
}

std::vector<TagLine>
AnnotationPresentation::tagLines(const Annotation &annotation,
                                 const std::vector<AnnotationCanvasLabelTextMode> &modes)
{
    using Mode = AnnotationCanvasLabelTextMode;
    std::vector<TagLine> lines;
    for (const Mode mode : modes) {
        switch (mode) {
        case Mode::object: {
            const QString text = getText(annotation, mode);
            if (!text.isEmpty())
                lines.push_back({mode, text});
            break;
        }
        case Mode::label: {
            QSet<QString> seen;
            bool any = false;
            for (const auto &label : classificationsGrouped(annotation, true)) {
                if (seen.contains(label.label))
                    continue;
                seen.insert(label.label);
                any = true;
                lines.push_back({mode, label.label.size() > 40
                                           ? label.label.left(40) + QStringLiteral("...")
                                           : label.label});
            }
            if (!any)
                lines.push_back({mode, annotation.strObject()});
            break;
        }
        case Mode::trackingUid: {
            const QString text = getText(annotation, mode);
            if (!text.isEmpty())
                lines.push_back({mode, QStringLiteral("Tracking: ") + text});
            break;
        }
        case Mode::taskResultUid: {
            const QString text = getText(annotation, mode);
            if (!text.isEmpty())
                lines.push_back({mode, QStringLiteral("Task Result: ") + text});
            break;
        }
        }
    }
    return lines;
}

} // namespace halvane::annotations
