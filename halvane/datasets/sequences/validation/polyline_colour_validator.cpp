#include "halvane/datasets/sequences/validation/polyline_colour_validator.h"

#include "annotation_editor/editor/figure_classification_configuration.h"
#include "annotation_editor/editor/figure_classification_result.h"
#include "annotation_editor/tools/point_cloud_polyline/point_cloud_polyline_figure.h"

#include <QSet>
#include <QStringList>

#include <algorithm>

namespace halvane::sequences {

namespace {

// The line types, in the order the service lists them.
const QStringList &polylineLineTypeNames()
{
    static const QStringList names{
        QStringLiteral("solid"),
        QStringLiteral("long dash"),
        QStringLiteral("short dash"),
        QStringLiteral("solid with slash"),
        QStringLiteral("dash with slash"),
        QStringLiteral("traffic barrier line"),
        QStringLiteral("guard rail"),
        QStringLiteral("non-drivable boundary"),
        QStringLiteral("concrete barrier"),
        QStringLiteral("lower edge curb"),
        QStringLiteral("traffic delineator line"),
        QStringLiteral("botts dots dash"),
        QStringLiteral("botts dots solid"),
        QStringLiteral("parking line"),
        QStringLiteral("traffic cone line"),
        QStringLiteral("construction line"),
        QStringLiteral("crossable curb"),
        QStringLiteral("drivable boundary"),
    };
    return names;
}

const QStringList &polylineTypesNeedingColour()
{
    static const QStringList names{QStringLiteral("solid"), QStringLiteral("long dash"),
                                   QStringLiteral("short dash"), QStringLiteral("solid with slash"),
                                   QStringLiteral("dash with slash")};
    return names;
}

const QStringList &polylineColourNames()
{
    static const QStringList names{QStringLiteral("white"), QStringLiteral("yellow"),
                                   QStringLiteral("red"), QStringLiteral("blue"),
                                   QStringLiteral("green")};
    return names;
}

QString normalisedPolylineLabelName(const QString &name)
{
    return name.trimmed().toLower();
}

void collectPolylineLabelNames(const annotation_editor::FigureClassificationForest &forest,
                               QStringList &names)
{
    for (const auto &result : forest) {
        const QString name = normalisedPolylineLabelName(result.label.labelName);
        if (!names.contains(name))
            names.push_back(name);
        collectPolylineLabelNames(result.childResults, names);
    }
}

// Every label name of the forest, node before its children, each once in first-seen order.
QStringList allPolylineLabelNames(const annotation_editor::FigureClassificationForest &forest)
{
    QStringList names;
    collectPolylineLabelNames(forest, names);
    return names;
}

bool containsLaneBevLabel(
    const std::vector<annotation_editor::FigureClassificationStationPtr> &nodes)
{
    for (const auto &node : nodes) {
        if (!node)
            continue;
        for (const auto &label : node->classification.labels) {
            if (polylineLineTypeNames().contains(normalisedPolylineLabelName(label.labelName)))
                return true;
        }
        if (containsLaneBevLabel(node->children))
            return true;
    }
    return false;
}

} // namespace

QString PolylineValidationViolation::shortId() const
{
    return trackingUid.toString(QUuid::WithoutBraces).left(8);
}

QString PolylineValidationViolation::displayLineType() const
{
    if (!lineType)
        return {};
    QStringList words = lineType->split(QLatin1Char(' '));
    for (QString &word : words) {
        if (!word.isEmpty())
            word[0] = word[0].toUpper();
    }
    return words.join(QLatin1Char(' '));
}

QString PolylineValidationViolation::dialogMessage() const
{
    switch (kind) {
    case PolylineViolationKind::missingType:
        return QStringLiteral("type not set — please select a line type");
    case PolylineViolationKind::missingColour:
        return displayLineType() + QStringLiteral(" — set White or Yellow");
    }
    return {};
}

std::vector<PolylineValidationViolation>
validatePolylineColourRequired(const PolylineFigures &figures)
{
    std::vector<PolylineValidationViolation> violations;
    for (const auto &figure : figures) {
        if (!figure)
            continue;
        const QUuid trackingUid = figure->polyline().trackingUid();
        const QStringList names = allPolylineLabelNames(figure->classifications());
        const auto lineType = std::find_if(names.begin(), names.end(), [](const QString &name) {
            return polylineLineTypeNames().contains(name);
        });
        if (lineType == names.end()) {
            violations.push_back({trackingUid, PolylineViolationKind::missingType, std::nullopt});
            continue;
        }
        if (!polylineTypesNeedingColour().contains(*lineType))
            continue;
        const bool hasColour = std::any_of(names.begin(), names.end(), [](const QString &name) {
            return polylineColourNames().contains(name);
        });
        if (!hasColour)
            violations.push_back({trackingUid, PolylineViolationKind::missingColour, *lineType});
    }
    return violations;
}

std::set<QString> laneBevObjectNamesFromPipeline(
    const std::vector<annotation_editor::ObjectClassificationPipelineConfiguration> &pipeline)
{
    std::set<QString> names;
    for (const auto &entry : pipeline) {
        if (containsLaneBevLabel(entry.stationConfigurations))
            names.insert(entry.object.objectName);
    }
    return names;
}

PolylineFigures lanePolylinesToValidate(const PolylineFigures &figures,
                                        const std::set<QString> &laneObjectNames)
{
    PolylineFigures kept;
    QSet<QUuid> seen;
    for (const auto &figure : figures) {
        if (!figure)
            continue;
        const auto &polyline = figure->polyline();
        if (seen.contains(polyline.trackingUid()))
            continue;
        seen.insert(polyline.trackingUid());
        if (!polyline.object() || laneObjectNames.contains(polyline.object()->objectName))
            kept.push_back(figure);
    }
    return kept;
}

} // namespace halvane::sequences
