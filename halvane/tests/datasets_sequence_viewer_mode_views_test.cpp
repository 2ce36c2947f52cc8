#include "halvane/datasets/sequences/models/sequence_known_label.h"
#include "halvane/datasets/sequences/view/editors/sequence_mode_views.h"
#include "halvane/i18n/localization_scope.h"

#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using halvane::DatasetSequenceDetailPageMode;

// Makes a named empty widget per screen, remembering what each call received.
struct NamingModeViewFactory final : halvane::sequences::SequenceModeViewFactory
{
    QWidget *named(const QString &name, QWidget *parent)
    {
        auto *widget = new QWidget(parent);
        widget->setObjectName(name);
        return widget;
    }
    QWidget *buildViewerView(QWidget *parent) override { return named("viewer", parent); }
    QWidget *buildSegmentationEditorView(const std::map<int, QString> &names,
                                         QWidget *parent) override
    {
        labelNames = names;
        return named("segmentation", parent);
    }
    QWidget *buildCuboidEditorView(DatasetSequenceDetailPageMode mode, QWidget *parent) override
    {
        return named(mode == DatasetSequenceDetailPageMode::editorCuboid ? "cuboid editor"
                                                                         : "cuboid viewer",
                     parent);
    }
    QWidget *buildPolylinesEditorView(QWidget *parent) override
    {
        return named("polylines", parent);
    }
    QWidget *buildGroundEditorView(QWidget *parent) override { return named("ground", parent); }
    QWidget *buildCalibrationEditorView(QWidget *parent) override
    {
        return named("calibration", parent);
    }

    std::map<int, QString> labelNames;
};

struct ModeViewsFixture
{
    ModeViewsFixture() { scope.setLocale(kestrum::common::Locale{QStringLiteral("en")}); }
    QWidget root;
    halvane::i18n::LocalizationScope scope{&root};
    NamingModeViewFactory factory;
};

halvane::sequences::SequenceModeViewInputs readyInputs()
{
    halvane::sequences::SequenceKnownLabel road;
    road.code = 3;
    road.name = QStringLiteral("road");
    return {{road}, true, true};
}

TEST(SequenceModeViews, EachPageModeBuildsItsView)
{
    const struct
    {
        DatasetSequenceDetailPageMode mode;
        const char *view;
    } cases[] = {
        {DatasetSequenceDetailPageMode::viewer, "viewer"},
        {DatasetSequenceDetailPageMode::editorSegmentation, "segmentation"},
        {DatasetSequenceDetailPageMode::editorCuboid, "cuboid editor"},
        {DatasetSequenceDetailPageMode::viewerCuboid, "cuboid viewer"},
        {DatasetSequenceDetailPageMode::polylinesEditor, "polylines"},
        {DatasetSequenceDetailPageMode::groundEditor, "ground"},
        {DatasetSequenceDetailPageMode::calibrationEditor, "calibration"},
    };
    ModeViewsFixture fixture;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.view);
        QWidget *view = halvane::sequences::buildSequenceModeView(c.mode, readyInputs(),
                                                                  fixture.factory, &fixture.root);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->objectName(), QString::fromLatin1(c.view));
        EXPECT_EQ(view->parent(), &fixture.root);
    }
    EXPECT_EQ(fixture.factory.labelNames, (std::map<int, QString>{{3, QStringLiteral("road")}}));
}

TEST(SequenceModeViews, SegmentationWaitsForCategoriesFramesAndLabels)
{
    ModeViewsFixture fixture;
    auto inputs = readyInputs();
    inputs.knownLabels.clear();
    auto *view = halvane::sequences::buildSequenceModeView(
        DatasetSequenceDetailPageMode::editorSegmentation, inputs, fixture.factory, &fixture.root);
    auto *label = qobject_cast<QLabel *>(view);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("No categories found, unable to edit."));

    inputs = readyInputs();
    inputs.allFramesLoaded = false;
    view = halvane::sequences::buildSequenceModeView(
        DatasetSequenceDetailPageMode::editorSegmentation, inputs, fixture.factory, &fixture.root);
    EXPECT_NE(view->objectName(), QStringLiteral("segmentation"));
    inputs = readyInputs();
    inputs.labelsLoaded = false;
    view = halvane::sequences::buildSequenceModeView(
        DatasetSequenceDetailPageMode::editorSegmentation, inputs, fixture.factory, &fixture.root);
    EXPECT_NE(view->objectName(), QStringLiteral("segmentation"));
    EXPECT_TRUE(fixture.factory.labelNames.empty()) << "the editor is never built early";
}

} // namespace
