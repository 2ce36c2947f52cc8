#include "datasets_sequence_saving_test_support.h"

#include "halvane/datasets/sequences/validation/polyline_colour_validator.h"
#include "halvane/datasets/sequences/validation/polyline_colour_violation_dialog.h"

#include "annotation_editor/editor/figure_classification_configuration.h"
#include "annotation_editor/tools/point_cloud_polyline/point_cloud_polyline_figure.h"

#include <kestrum_ui_kit/buttons/ui_kit_button.h>
#include <kestrum_ui_kit/dialogs/ks_dialog.h>
#include <kestrum_ui_kit/dialogs/ui_kit_web_modal_box.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

namespace halvane::sequences {
namespace {

using annotation_editor::FigureClassificationForest;
using annotation_editor::FigureClassificationResult;
using annotation_editor::PointCloudPolylineFigure;

// A classification answer with the given label name and nested answers.
FigureClassificationResult laneAnswer(const QString &name,
                                      std::vector<FigureClassificationResult> children = {})
{
    FigureClassificationResult result;
    result.label = {QUuid::createUuid(), name};
    result.childResults = std::move(children);
    return result;
}

std::shared_ptr<const PointCloudPolylineFigure>
lanePolyline(const QUuid &trackingUid, FigureClassificationForest classifications,
             std::optional<QString> objectName = std::nullopt)
{
    std::optional<kestrum::common::AnnotationObject> object;
    if (objectName)
        object = kestrum::common::AnnotationObject{*objectName, *objectName};
    auto polyline = kestrum::common::pointcloud::PointCloudPolyline::empty(
        object, QUuid::createUuid(), trackingUid);
    return std::make_shared<const PointCloudPolylineFigure>(
        QUuid::createUuid().toString(),
        annotation_editor::PointCloudPolylineFigureData{polyline, {}},
        annotation_editor::PointCloudPolylineFigureAttributes{}, std::move(classifications));
}

const QUuid kLaneUid{QStringLiteral("{1234abcd-0000-4000-8000-000000000001}")};

TEST(PolylineColourValidator, ChecksLineTypeAndColourOfEachLane)
{
    struct Case
    {
        const char *name;
        FigureClassificationForest classifications;
        std::optional<PolylineViolationKind> kind;
        std::optional<QString> lineType;
    };
    const Case cases[] = {
        {"type and colour after trimming and lower-casing",
         {laneAnswer(QStringLiteral("Solid"), {laneAnswer(QStringLiteral(" White "))})},
         std::nullopt,
         std::nullopt},
        {"a colour the message does not name is still a colour",
         {laneAnswer(QStringLiteral("solid")), laneAnswer(QStringLiteral("red"))},
         std::nullopt,
         std::nullopt},
        {"solid without colour",
         {laneAnswer(QStringLiteral("solid"))},
         PolylineViolationKind::missingColour,
         QStringLiteral("solid")},
        {"guard rail needs no colour",
         {laneAnswer(QStringLiteral("guard rail"))},
         std::nullopt,
         std::nullopt},
        {"the first line type of the depth-first walk wins",
         {laneAnswer(QStringLiteral("lane"), {laneAnswer(QStringLiteral("Long Dash"))}),
          laneAnswer(QStringLiteral("solid"))},
         PolylineViolationKind::missingColour,
         QStringLiteral("long dash")},
        {"no classification at all", {}, PolylineViolationKind::missingType, std::nullopt},
        {"only a colour",
         {laneAnswer(QStringLiteral("yellow"))},
         PolylineViolationKind::missingType,
         std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto violations =
            validatePolylineColourRequired({lanePolyline(kLaneUid, c.classifications)});
        if (!c.kind) {
            EXPECT_TRUE(violations.empty());
            continue;
        }
        ASSERT_EQ(violations.size(), 1u);
        EXPECT_EQ(violations[0].trackingUid, kLaneUid);
        EXPECT_EQ(violations[0].kind, *c.kind);
        EXPECT_EQ(violations[0].lineType, c.lineType);
    }
}

TEST(PolylineColourValidator, ViolationTextsNameTheLaneAndWhatIsMissing)
{
    const PolylineValidationViolation colour{kLaneUid, PolylineViolationKind::missingColour,
                                             QStringLiteral("long dash")};
    EXPECT_EQ(colour.shortId(), QStringLiteral("1234abcd"));
    EXPECT_EQ(colour.displayLineType(), QStringLiteral("Long Dash"));
    EXPECT_EQ(colour.dialogMessage(), QStringLiteral("Long Dash — set White or Yellow"));

    const PolylineValidationViolation type{kLaneUid, PolylineViolationKind::missingType, {}};
    EXPECT_EQ(type.displayLineType(), QString());
    EXPECT_EQ(type.dialogMessage(), QStringLiteral("type not set — please select a line type"));
}

annotation_editor::ObjectClassificationPipelineConfiguration
lanePipelineEntry(const QString &objectName, const std::vector<QString> &labelNames,
                  const std::vector<QString> &childLabelNames = {})
{
    const auto station = [](const std::vector<QString> &names) {
        auto node = std::make_shared<annotation_editor::FigureClassificationStationConfig>();
        for (const auto &name : names)
            node->classification.labels.push_back({QUuid::createUuid(), name});
        return node;
    };
    auto root = station(labelNames);
    if (!childLabelNames.empty())
        root->children.push_back(station(childLabelNames));
    annotation_editor::ObjectClassificationPipelineConfiguration entry;
    entry.object.objectName = objectName;
    entry.stationConfigurations.push_back(root);
    return entry;
}

TEST(PolylineColourValidator, LaneObjectClassesAreThoseOfferingALineType)
{
    const std::vector pipeline{
        lanePipelineEntry(QStringLiteral("Lane"), {QStringLiteral("Colour")},
                          {QStringLiteral(" Botts Dots Dash ")}),
        lanePipelineEntry(QStringLiteral("Curb"), {QStringLiteral("crossable curb")}),
        lanePipelineEntry(QStringLiteral("Road edge"),
                          {QStringLiteral("white"), QStringLiteral("kerb")}),
    };
    EXPECT_EQ(laneBevObjectNamesFromPipeline(pipeline),
              (std::set<QString>{QStringLiteral("Curb"), QStringLiteral("Lane")}));
    // A pipeline without any line-type label turns the check off: no lane class at all.
    EXPECT_TRUE(laneBevObjectNamesFromPipeline({pipeline[2]}).empty());
}

TEST(PolylineColourValidator, ValidatesTheFirstFigureOfEachLaneOfALaneClassOrOfNone)
{
    const QUuid other = QUuid::createUuid();
    const QUuid unclassed = QUuid::createUuid();
    const auto first = lanePolyline(kLaneUid, {}, QStringLiteral("Lane"));
    const auto repeated = lanePolyline(kLaneUid, {}, QStringLiteral("Lane"));
    const auto sign = lanePolyline(other, {}, QStringLiteral("Sign"));
    const auto noObject = lanePolyline(unclassed, {});
    const auto kept =
        lanePolylinesToValidate({first, repeated, sign, noObject}, {QStringLiteral("Lane")});
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0], first);
    EXPECT_EQ(kept[1], noObject);
}

using PolylineColourViolationDialogTest = halvane_test::SequenceSavingWindowTest;

TEST_F(PolylineColourViolationDialogTest, StaysOnEscapeAndGoBackClosesIt)
{
    const PolylineValidationViolation type{kLaneUid, PolylineViolationKind::missingType, {}};
    QPointer<kestrum::ui_kit::KsDialogRoute> route =
        showPolylineColourViolationDialog(&window, {type});
    ASSERT_TRUE(route);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(route->box(), &escape);
    ASSERT_TRUE(route && route->isOpen());
    saveShot(window, QStringLiteral("lane_violation_light"));
    const auto text = [&route](const char *key) {
        auto *label = route->content()->findChild<QLabel *>(QString::fromLatin1(key));
        return label ? label->text() : QString();
    };
    EXPECT_EQ(text("hv-datasets-sequences-polyline-colour-violation-title"),
              QStringLiteral("Lane classification incomplete"));
    EXPECT_EQ(text("hv-datasets-sequences-polyline-colour-violation-list"),
              QStringLiteral("• Lane 1234abcd — type not set — please select a line type"));
    EXPECT_EQ(text("hv-datasets-sequences-polyline-colour-violation-lead"),
              QStringLiteral("The following lane needs to be fixed before you can submit:"));
    EXPECT_EQ(text("hv-datasets-sequences-polyline-colour-violation-closing"),
              QStringLiteral("Go back and fix the lane, then submit again."));
    auto *back = route->content()->findChild<kestrum::ui_kit::UIKitButton *>(
        "hv-datasets-sequences-polyline-colour-violation-dialog-go-back-button");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->options().text, QStringLiteral("Go back"));
    back->options().onPressed();
    EXPECT_TRUE(!route || !route->isOpen());
}

TEST_F(PolylineColourViolationDialogTest, SeveralLanesGetThePluralForms)
{
    setDarkMode(true);
    const PolylineValidationViolation type{kLaneUid, PolylineViolationKind::missingType, {}};
    const PolylineValidationViolation colour{QUuid::createUuid(),
                                             PolylineViolationKind::missingColour,
                                             QStringLiteral("solid with slash")};
    QPointer<kestrum::ui_kit::KsDialogRoute> route =
        showPolylineColourViolationDialog(&window, {type, colour});
    ASSERT_TRUE(route);
    saveShot(window, QStringLiteral("lane_violation_dark"));
    const auto text = [&route](const char *key) {
        return route->content()->findChild<QLabel *>(QString::fromLatin1(key))->text();
    };
    EXPECT_EQ(text("hv-datasets-sequences-polyline-colour-violation-lead"),
              QStringLiteral("The following lanes need to be fixed before you can submit:"));
    EXPECT_EQ(text("hv-datasets-sequences-polyline-colour-violation-closing"),
              QStringLiteral("Go back and fix the lanes, then submit again."));
    EXPECT_EQ(text("hv-datasets-sequences-polyline-colour-violation-list")
                  .count(QStringLiteral("• Lane ")),
              2);
    route->close();
}

} // namespace
} // namespace halvane::sequences
