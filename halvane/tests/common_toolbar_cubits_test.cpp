#include "halvane/common/data/broadcast_stream_controller.h"
#include "halvane/common/widgets/toolbar/toolbar_center_cubits.h"
#include "halvane/common/widgets/toolbar/toolbar_export_button_cubit.h"
#include "halvane/common/widgets/toolbar/toolbar_right_project_builder_cubit.h"
#include "halvane/common/widgets/toolbar/toolbar_simple_cubits.h"

#include "testing/test_helpers.h"

#include <gtest/gtest.h>

using namespace halvane;
using testing_support::processEvents;

TEST(ToolbarSimpleCubits, SliderAndAspectRatio)
{
    ToolbarSliderCubit slider(300);
    slider.setNewValue(120);
    EXPECT_DOUBLE_EQ(slider.state().value, 120);
    ToolbarAspectRatioButtonCubit aspect(false);
    aspect.toggleValue();
    EXPECT_TRUE(aspect.state().value);
    aspect.toggleValue();
    EXPECT_FALSE(aspect.state().value);
}

TEST(ToolbarExportButtonCubit, LoadedDatasetReplacesTheProjectId)
{
    using Cubit = ToolbarExportButtonCubit;
    Cubit cubit(Cubit::State{std::nullopt, std::nullopt, QStringLiteral("project-1")});
    EXPECT_FALSE(cubit.state().hasExportSource());
    EXPECT_EQ(cubit.state().projectIds(), QStringList{QStringLiteral("project-1")});
    kestrum::api::Dataset dataset;
    dataset.uid = QStringLiteral("dataset-uid");
    cubit.onDatasetObtained(dataset);
    EXPECT_EQ(cubit.state(), (Cubit::State{dataset, std::nullopt, std::nullopt}));
    EXPECT_EQ(cubit.state().datasetUids(), QStringList{QStringLiteral("dataset-uid")});
    EXPECT_TRUE(cubit.state().sliceUids().isEmpty());
    EXPECT_TRUE(cubit.state().projectIds().isEmpty());
    kestrum::api::Slice slice;
    slice.uid = QStringLiteral("slice-uid");
    cubit.onSliceObtained(slice);
    EXPECT_EQ(cubit.state(), (Cubit::State{std::nullopt, slice, std::nullopt}));
    EXPECT_EQ(cubit.state().sliceUids(), QStringList{QStringLiteral("slice-uid")});
}

TEST(ToolbarCenterDatasetItemDetailCubit, FileNameAndCallbacksSurviveEachOther)
{
    ToolbarCenterDatasetItemDetailCubit cubit;
    const IdentityCallback previous([] {});
    const IdentityCallback next([] {});
    cubit.setLeftButtonHandler(previous);
    cubit.setFilename(QStringLiteral("frame_001.png"), QStringLiteral("key/1"));
    auto withName = std::get<ToolbarCenterDetailViewButtonsWithName>(cubit.state());
    EXPECT_EQ(withName.leftButtonCallback, previous);
    EXPECT_EQ(withName.key, QStringLiteral("key/1"));
    EXPECT_TRUE(withName.showFilename);
    EXPECT_FALSE(withName.showKey);
    cubit.setRightButtonHandler(next);
    withName = std::get<ToolbarCenterDetailViewButtonsWithName>(cubit.state());
    EXPECT_EQ(withName.filename, "frame_001.png");
    EXPECT_EQ(withName.leftButtonCallback, previous);
    EXPECT_EQ(withName.rightButtonCallback, next);
}

TEST(ToolbarCenterProjectCubit, TitleEditsOnlyOnceInited)
{
    ToolbarCenterProjectCubit cubit;
    cubit.setTitle(QStringLiteral("x"), true);
    EXPECT_TRUE(std::holds_alternative<ToolbarCenterProjectInitial>(cubit.state()));
    EXPECT_EQ(cubit.getTitle(), std::nullopt);
    cubit.init(false, QStringLiteral("Lidar"), QStringLiteral("published"), true);
    cubit.setTitle(QStringLiteral("Lidar v2"), false);
    EXPECT_EQ(cubit.state(), ToolbarCenterProjectState(ToolbarCenterProjectInited{
                                 false, "Lidar v2", false, false, std::nullopt}));
    EXPECT_EQ(cubit.getTitle(), QStringLiteral("Lidar v2"));

    struct Title
    {
        const char *text;
        bool valid;
    };
    const Title titles[] = {
        {"two words", false}, {"", false}, {"lidar-2026", true}, {"tab\there", false}};
    for (const Title &t : titles) {
        SCOPED_TRACE(t.text);
        EXPECT_EQ(ToolbarCenterProjectCubit::isValidTitle(QString::fromUtf8(t.text)), t.valid);
    }
    EXPECT_EQ(
        ToolbarCenterProjectCubit::untitledName(QDateTime(QDate(2026, 3, 7), QTime(14, 5, 9))),
        "Untitled-3-7-2026-2-5-9-PM");
    EXPECT_EQ(
        ToolbarCenterProjectCubit::untitledName(QDateTime(QDate(2026, 12, 16), QTime(0, 30, 0))),
        "Untitled-12-16-2026-0-30-0-AM");
}

namespace {

// A block whose validity the test sets.
class FlagComponent final : public projects::ProductionLineComponent
{
public:
    explicit FlagComponent(bool valid) : m_valid(valid) {}
    [[nodiscard]] bool isConfigurationValid() const override { return m_valid; }

private:
    bool m_valid;
};

projects::ProductionLine lineOf(std::initializer_list<bool> validity)
{
    projects::ProductionLine line;
    for (const bool valid : validity)
        line.vertices.push_back(std::make_shared<FlagComponent>(valid));
    return line;
}

} // namespace

TEST(ToolbarRightProjectBuilderCubit, PublishFollowsComponentValidityUntilClosed)
{
    BroadcastStreamController<projects::ProductionLine> lines;
    ToolbarRightProjectBuilderCubit cubit(lines);
    EXPECT_TRUE(cubit.state().enabledPublish);
    lines.add(lineOf({true, false}));
    processEvents();
    EXPECT_FALSE(cubit.state().enabledPublish);
    lines.add(lineOf({true, true}));
    processEvents();
    EXPECT_TRUE(cubit.state().enabledPublish);
    lines.add(lineOf({false}));
    lines.add(lineOf({}));
    processEvents();
    EXPECT_TRUE(cubit.state().enabledPublish) << "a line without components is valid";

    cubit.setState(true);
    EXPECT_TRUE(cubit.isLoading());
    const QDateTime saved = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000, Qt::UTC);
    cubit.setState(false, std::nullopt, saved);
    EXPECT_FALSE(cubit.isLoading());
    EXPECT_EQ(cubit.state().lastSaveTime, saved);

    cubit.close();
    EXPECT_FALSE(lines.hasListener());
}

TEST(ToolbarCenterDetailViewButtonsWithName, EqualityHoldsCallbacksByIdentity)
{
    const IdentityCallback left([] {});
    const ToolbarCenterDetailViewButtonsWithName centre{
        QStringLiteral("a.png"), std::nullopt, false, true, left, IdentityCallback()};
    EXPECT_EQ(centre, ToolbarCenterDetailViewButtonsWithName(centre));
    auto changed = centre;
    changed.key = QStringLiteral("k");
    EXPECT_NE(centre, changed);
    EXPECT_NE(centre, centre.copyWith(IdentityCallback([] {})));
    EXPECT_EQ(centre, centre.copyWith(left));
}
