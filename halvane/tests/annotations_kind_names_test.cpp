// Kind names, task kinds and label anchors of annotations.

#include "halvane/annotations/annotation_kind_names.h"
#include "halvane/annotations/annotation_label_rect.h"
#include "halvane/i18n/localization_scope.h"
#include "halvane/i18n/message_lookup_registry.h"
#include "kestrum_common/annotations/box_annotation.h"
#include "kestrum_common/annotations/classification_annotation.h"
#include "kestrum_common/annotations/model_errors.h"
#include "kestrum_common/annotations/polygon_annotation.h"

#include <QObject>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace halvane::annotations;
using namespace kestrum::common;
using halvane::Edge;
using halvane::TaskName;

class AnnotationKindNamesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        halvane::i18n::MessageLookupRegistry::instance().resetForTesting();
        m_scope = new halvane::i18n::LocalizationScope(&m_root);
        m_scope->setLocale(Locale{QStringLiteral("en"), std::nullopt, std::nullopt});
        m_page.setParent(&m_root);
    }
    void TearDown() override
    {
        m_page.setParent(nullptr);
        halvane::i18n::MessageLookupRegistry::instance().resetForTesting();
    }
    void setLanguage(const char *language)
    {
        m_scope->setLocale(Locale{QString::fromLatin1(language), std::nullopt, std::nullopt});
    }

    QObject m_root;
    QObject m_page;
    halvane::i18n::LocalizationScope *m_scope = nullptr;
};

Edge kindNameEdge(double x, double upper, double lower)
{
    return Edge{x, {upper, lower}, std::nullopt};
}

} // namespace

TEST_F(AnnotationKindNamesTest, KindsMapToTaskAndFriendlyName)
{
    const auto cuboid =
        std::make_shared<const Cuboid>(CuboidData(kindNameEdge(0, 0, 1), kindNameEdge(1, 0, 1),
                                                  kindNameEdge(2, 0, 1), kindNameEdge(3, 0, 1)),
                                       AnnotationFields{}, QStringLiteral("truck"));
    const auto box = std::make_shared<const Box>(BoxData(0, 0, 1, 1), AnnotationFields{},
                                                 QStringLiteral("car"), std::nullopt);
    const auto classification = std::make_shared<const Classification>(
        ClassificationData(QStringLiteral("parked"), QStringLiteral("state")), AnnotationFields{});
    const auto polygon = std::make_shared<const Polygon>(
        Polyline2d::fromVerticesPositionsList(false, {{0, 0}, {1, 1}}), AnnotationFields{},
        QStringLiteral("lane"));
    struct Case
    {
        AnnotationPtr annotation;
        TaskName task;
        const char *name;
    };
    const Case cases[] = {
        {box, TaskName::box, "Box"},
        {cuboid, TaskName::cuboid, "Cuboid"},
        {classification, TaskName::classification, "Classify"},
        {polygon, TaskName::polygon, "Polygon"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AnnotationKindNames::correspondingTaskName(*c.annotation), c.task);
        EXPECT_EQ(AnnotationKindNames::userFriendlyAnnotationTypeName(*c.annotation, &m_page),
                  QString::fromUtf8(c.name));
    }
}

TEST_F(AnnotationKindNamesTest, TaskNamesComeFromTheCatalogueExceptObjectMask)
{
    EXPECT_EQ(AnnotationKindNames::userFriendlyName(TaskName::imageSegmentation, &m_page),
              QStringLiteral("Image Segmentation"));
    EXPECT_EQ(AnnotationKindNames::userFriendlyName(TaskName::crop, &m_page),
              QStringLiteral("Crop"));
    setLanguage("de");
    EXPECT_EQ(AnnotationKindNames::userFriendlyName(TaskName::objectMask, &m_page),
              QStringLiteral("Object Mask"));
}

TEST_F(AnnotationKindNamesTest, InvalidMarkerHasNoTaskKind)
{
    const Annotation &invalid = *InvalidAnnotation::instance();
    try {
        (void)AnnotationKindNames::correspondingTaskName(invalid);
        FAIL() << "expected a StateError";
    } catch (const StateError &e) {
        EXPECT_STREQ(e.what(), "Cannot map annotation: InvalidAnnotation");
    }
    EXPECT_EQ(AnnotationKindNames::userFriendlyAnnotationTypeName(invalid, &m_page),
              QStringLiteral("InvalidAnnotation"));
}

TEST(AnnotationLabelRectTest, BoxAnchorsAtBottomLeft)
{
    const DoubleRect r = AnnotationLabelRect::labelRect(BoxData(10, 5, 30, 40));
    EXPECT_EQ(r.left, 5);
    EXPECT_EQ(r.top, 50);
    EXPECT_EQ(r.bottom, 70);
    EXPECT_EQ(r.right, 5 + std::numeric_limits<double>::denorm_min());
}

TEST(AnnotationLabelRectTest, CuboidAnchorsAtLeftmostOfNearAndEnd)
{
    struct Case
    {
        const char *name;
        Edge near, end;
        double x, top;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"end left of near", kindNameEdge(50, 0, 80), kindNameEdge(20, 0, 60), 20, 60},
        {"near left of end", kindNameEdge(10, 0, 30), kindNameEdge(20, 0, 60), 10, 30},
        {"equal x keeps near", kindNameEdge(20, 0, 30), kindNameEdge(20, 0, 60), 20, 30},
        {"NaN keeps near", kindNameEdge(nan, 0, 30), kindNameEdge(20, 0, 60), nan, 30},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The side edge lies far left; it takes no part.
        const DoubleRect r = AnnotationLabelRect::labelRect(
            CuboidData(c.near, c.end, kindNameEdge(-100, 0, 5), kindNameEdge(0, 0, 5)));
        if (std::isnan(c.x))
            EXPECT_TRUE(std::isnan(r.left));
        else
            EXPECT_EQ(r.left, c.x);
        EXPECT_EQ(r.top, c.top);
        EXPECT_EQ(r.bottom, c.top + 20);
    }
}
