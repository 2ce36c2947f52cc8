// The sequence metrics holder: its inputs arrive in any order and the metrics are computed once,
// with the rules of the dataset's customer.

#include "halvane/datasets/sequences/cubit/related_image_space_dataset_annotations_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_metrics_cubit.h"
#include "halvane/datasets/sequences/utils/sensor_data_resolver.h"

#include "annotation_editor/editor/figure_classification_configuration.h"
#include "kestrum_common/lidar/lidar_frame.h"
#include "testing/test_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <stdexcept>

namespace {

using annotation_editor::FigureList;
using halvane::sequences::RelatedDatasetItemInfoMap;
using halvane::sequences::SequenceClassificationConfiguration;
using halvane::sequences::SequenceCuboidsMetrics;
using halvane::sequences::SequenceLanesMetrics;
using halvane::sequences::SequenceMetricsCubit;
using halvane::sequences::SequenceMetricsDatasetKind;
using halvane::sequences::SequenceMetricsState;
using halvane::sequences::SequenceMetricsWarnings;
using kestrum::common::LidarFrame;
using kestrum::core::Environment;

// The metric records belong to the side panel; this holder only passes them on, so a handle to
// any object stands in for them.
template <typename Record> std::shared_ptr<const Record> metricsStandIn()
{
    auto owner = std::make_shared<int>(0);
    return std::shared_ptr<const Record>(owner, reinterpret_cast<const Record *>(owner.get()));
}

// Records every call of the metric builders.
class RecordingMetricsCalculator final : public halvane::sequences::SequenceMetricsCalculator
{
public:
    struct LanesCall
    {
        bool laneChecks;
        bool ombrelDataset;
        const RelatedDatasetItemInfoMap *related;
    };
    struct CuboidsCall
    {
        const SequenceClassificationConfiguration *configuration;
        bool internalUser;
        const RelatedDatasetItemInfoMap *related;
    };

    std::shared_ptr<const SequenceLanesMetrics>
    lanesMetrics(bool laneChecks, const std::vector<LidarFrame> &, bool ombrelDataset,
                 const FigureList &, const RelatedDatasetItemInfoMap *related) override
    {
        lanesCalls.push_back({laneChecks, ombrelDataset, related});
        if (failure)
            throw std::runtime_error(failure);
        return lanes;
    }
    std::shared_ptr<const SequenceCuboidsMetrics>
    cuboidsMetrics(const SequenceClassificationConfiguration *configuration, bool internalUser,
                   const FigureList &, const std::vector<LidarFrame> &,
                   const RelatedDatasetItemInfoMap *related) override
    {
        cuboidsCalls.push_back({configuration, internalUser, related});
        return cuboids;
    }
    SequenceMetricsWarnings warningsOf(const SequenceLanesMetrics &,
                                       const SequenceCuboidsMetrics &) const override
    {
        return warnings;
    }

    std::shared_ptr<const SequenceLanesMetrics> lanes = metricsStandIn<SequenceLanesMetrics>();
    std::shared_ptr<const SequenceCuboidsMetrics> cuboids =
        metricsStandIn<SequenceCuboidsMetrics>();
    SequenceMetricsWarnings warnings;
    const char *failure = nullptr;
    std::vector<LanesCall> lanesCalls;
    std::vector<CuboidsCall> cuboidsCalls;
};

// The five inputs of the holder, each loadable by name.
struct MetricsInputs
{
    std::shared_ptr<const RelatedDatasetItemInfoMap> related =
        std::make_shared<const RelatedDatasetItemInfoMap>();
    std::shared_ptr<const SequenceClassificationConfiguration> configuration =
        std::make_shared<const SequenceClassificationConfiguration>();

    std::function<void(SequenceMetricsCubit &)> loader(const std::string &name) const
    {
        if (name == "cuboids")
            return [](SequenceMetricsCubit &m) { m.loadCuboidFigures(FigureList()); };
        if (name == "polylines")
            return [](SequenceMetricsCubit &m) { m.loadPolylineFigures(FigureList()); };
        if (name == "frames")
            return [](SequenceMetricsCubit &m) {
                m.loadFrames(std::make_shared<const std::vector<LidarFrame>>());
            };
        if (name == "related")
            return [related = related](SequenceMetricsCubit &m) {
                m.loadRelatedDatasetItemInfo(related);
            };
        return [configuration = configuration](SequenceMetricsCubit &m) {
            m.loadClassificationConfig(configuration);
        };
    }
};

TEST(SequenceMetrics, ComputesOnceWhenTheLastInputArrivesInAnyOrder)
{
    struct Case
    {
        const char *name;
        SequenceMetricsDatasetKind kind;
        std::array<std::string, 4> needed;
        bool configurationPassed;
    };
    const Case cases[] = {
        {"an Ombrel dataset needs the related items",
         SequenceMetricsDatasetKind::ombrel,
         {"cuboids", "frames", "polylines", "related"},
         false},
        {"a configuration-driven dataset needs the configuration instead",
         SequenceMetricsDatasetKind::configDriven,
         {"configuration", "cuboids", "frames", "polylines"},
         true},
    };
    const MetricsInputs inputs;
    for (const Case &c : cases) {
        auto order = c.needed;
        do {
            SCOPED_TRACE(std::string(c.name) + ": " + order[0] + ", " + order[1] + ", " + order[2] +
                         ", " + order[3]);
            RecordingMetricsCalculator calculator;
            SequenceMetricsCubit metrics(calculator, c.kind, true, Environment::production);
            for (std::size_t i = 0; i < order.size(); ++i) {
                EXPECT_FALSE(metrics.state().ready);
                inputs.loader(order[i])(metrics);
            }
            EXPECT_TRUE(metrics.state().ready);
            EXPECT_TRUE(metrics.state().loading);
            EXPECT_TRUE(calculator.cuboidsCalls.empty()); // the loading state goes out first
            testing_support::processEvents();
            // Later loads, of every input, compute nothing more.
            for (const auto &name : {"cuboids", "polylines", "frames", "related", "configuration"})
                inputs.loader(name)(metrics);
            testing_support::processEvents();
            ASSERT_EQ(calculator.cuboidsCalls.size(), 1u);
            ASSERT_EQ(calculator.lanesCalls.size(), 1u);
            EXPECT_EQ(calculator.cuboidsCalls[0].configuration != nullptr, c.configurationPassed);
            EXPECT_TRUE(metrics.state().inited);
            EXPECT_FALSE(metrics.state().loading);
            EXPECT_EQ(metrics.state().cuboidsMetrics, calculator.cuboids);
            EXPECT_EQ(metrics.state().lanesMetrics, calculator.lanes);
        } while (std::next_permutation(order.begin(), order.end()));
    }
}

TEST(SequenceMetrics, OtherCustomersAreComputedOutsideProductionOnly)
{
    struct Case
    {
        const char *name;
        SequenceMetricsDatasetKind kind;
        bool internalUser;
        Environment environment;
        bool computed;
        bool laneChecks;
    };
    const Case cases[] = {
        {"another customer in production", SequenceMetricsDatasetKind::other, true,
         Environment::production, false, false},
        {"another customer in development", SequenceMetricsDatasetKind::other, true,
         Environment::development, true, true},
        {"Ombrel in production, internal user", SequenceMetricsDatasetKind::ombrel, true,
         Environment::production, true, true},
        {"Ombrel in production, customer user", SequenceMetricsDatasetKind::ombrel, false,
         Environment::production, true, false},
        {"configuration-driven in production", SequenceMetricsDatasetKind::configDriven, true,
         Environment::production, true, false},
    };
    const MetricsInputs inputs;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingMetricsCalculator calculator;
        SequenceMetricsCubit metrics(calculator, c.kind, c.internalUser, c.environment);
        for (const auto &name : {"cuboids", "polylines", "frames", "related", "configuration"})
            inputs.loader(name)(metrics);
        testing_support::processEvents();
        EXPECT_TRUE(metrics.state().ready);
        EXPECT_FALSE(metrics.state().loading);
        EXPECT_EQ(metrics.state().inited, c.computed);
        ASSERT_EQ(calculator.lanesCalls.size(), c.computed ? 1u : 0u);
        if (!c.computed)
            continue;
        EXPECT_EQ(calculator.lanesCalls[0].laneChecks, c.laneChecks);
        EXPECT_EQ(calculator.lanesCalls[0].ombrelDataset,
                  c.kind == SequenceMetricsDatasetKind::ombrel);
        EXPECT_EQ(calculator.cuboidsCalls[0].internalUser, c.internalUser);
        // Only configuration-driven datasets use the configuration's rules.
        EXPECT_EQ(calculator.cuboidsCalls[0].configuration != nullptr,
                  c.kind == SequenceMetricsDatasetKind::configDriven);
        EXPECT_EQ(calculator.cuboidsCalls[0].related, inputs.related.get());
    }
}

TEST(SequenceMetrics, AFailedComputationKeepsItsErrorAndIsNotRetried)
{
    RecordingMetricsCalculator calculator;
    calculator.failure = "lane metrics failed";
    SequenceMetricsCubit metrics(calculator, SequenceMetricsDatasetKind::ombrel, true,
                                 Environment::production);
    const MetricsInputs inputs;
    for (const auto &name : {"cuboids", "polylines", "frames", "related"})
        inputs.loader(name)(metrics);
    testing_support::processEvents();
    ASSERT_TRUE(metrics.state().error);
    EXPECT_TRUE(metrics.state().error->contains(QStringLiteral("lane metrics failed")));
    EXPECT_FALSE(metrics.state().loading);
    EXPECT_FALSE(metrics.state().inited);
    EXPECT_FALSE(metrics.state().cuboidsMetrics);
    inputs.loader("cuboids")(metrics);
    testing_support::processEvents();
    EXPECT_EQ(calculator.lanesCalls.size(), 1u);
}

TEST(SequenceMetrics, AHolderClosedBeforeTheComputationComputesNothing)
{
    RecordingMetricsCalculator calculator;
    SequenceMetricsCubit metrics(calculator, SequenceMetricsDatasetKind::ombrel, true,
                                 Environment::production);
    const MetricsInputs inputs;
    for (const auto &name : {"cuboids", "polylines", "frames", "related"})
        inputs.loader(name)(metrics);
    metrics.close();
    testing_support::processEvents();
    EXPECT_TRUE(calculator.lanesCalls.empty());
    EXPECT_FALSE(metrics.state().inited);
}

TEST(SequenceMetrics, WarningQueriesNeedTheirMetrics)
{
    SequenceMetricsState state;
    state.warnings = {true, true, true, true, true};
    EXPECT_FALSE(state.hasPolyline2dWarnings());
    EXPECT_FALSE(state.hasOrphan2dBoxWarnings());
    EXPECT_FALSE(state.hasIou2dWarnings());
    EXPECT_FALSE(state.has2dWarnings());
    EXPECT_FALSE(state.has3dWarnings());

    RecordingMetricsCalculator calculator;
    calculator.warnings = {true, false, true, false, true};
    SequenceMetricsCubit metrics(calculator, SequenceMetricsDatasetKind::ombrel, true,
                                 Environment::production);
    const MetricsInputs inputs;
    for (const auto &name : {"cuboids", "polylines", "frames", "related"})
        inputs.loader(name)(metrics);
    testing_support::processEvents();
    EXPECT_TRUE(metrics.state().hasPolyline2dWarnings());
    EXPECT_FALSE(metrics.state().hasOrphan2dBoxWarnings());
    EXPECT_TRUE(metrics.state().hasIou2dWarnings());
    EXPECT_FALSE(metrics.state().has2dWarnings());
    EXPECT_TRUE(metrics.state().has3dWarnings());
}

TEST(SequenceMetrics, LoadedFlagsOnlyBecomeTrue)
{
    RecordingMetricsCalculator calculator;
    SequenceMetricsCubit metrics(calculator, SequenceMetricsDatasetKind::other, false,
                                 Environment::production);
    metrics.onKestrumCuboidsLoaded();
    EXPECT_TRUE(metrics.state().kestrumCuboidsLoaded);
    EXPECT_FALSE(metrics.state().sequenceAnnotationsLoaded);
    metrics.onSequenceAnnotationsLoaded();
    metrics.onKestrumCuboidsLoaded();
    EXPECT_TRUE(metrics.state().kestrumCuboidsLoaded);
    EXPECT_TRUE(metrics.state().sequenceAnnotationsLoaded);
}

TEST(SequenceMetrics, FrameLookupKeepsTheLaterFrameOfAKey)
{
    std::vector<LidarFrame> frames(3);
    frames[0].frameKey = {QStringLiteral("a"), 0};
    frames[1].frameKey = {QStringLiteral("b"), 1};
    frames[2].frameKey = {QStringLiteral("a"), 0};
    frames[0].index = 10;
    frames[2].index = 12;
    const auto lookup = halvane::sequences::SensorDataResolver::buildFrameLookup(frames);
    ASSERT_EQ(lookup.size(), 2u);
    EXPECT_EQ(lookup.at(frames[0].frameKey).index, 12);
}

} // namespace
