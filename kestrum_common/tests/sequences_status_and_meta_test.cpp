#include "kestrum_common/sequences/sequence_meta.h"
#include "kestrum_common/sequences/sequence_meta_reader.h"
#include "platform/console/console_print.h"

#include <QStringList>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace kestrum::common;

TEST(SequenceStatusTable, EveryStatusReadsBackFromItsWireValue)
{
    const auto &all = allSequenceStatuses();
    for (std::size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(static_cast<std::size_t>(all[i]), i);
        EXPECT_EQ(sequenceStatusFromApiString(sequenceStatusWireValue(all[i])), all[i]);
    }
    EXPECT_EQ(all[9], SequenceStatus::labeling4d2d);
    EXPECT_EQ(all[8], SequenceStatus::labeling4d);

    struct Case
    {
        SequenceStatus status;
        const char *wire;
        const char *label;
        const char *text;
    };
    const Case cases[] = {
        {SequenceStatus::readyForKestrumQc, "ready_for_kestrum_qc", "Ready for Kestrum QC",
         "SequenceStatus.readyForKestrumQc"},
        {SequenceStatus::labeling4d2d, "labeling_4d_2d", "Labeling 4D & 2D",
         "SequenceStatus.labeling4d2d"},
        {SequenceStatus::blockedPaused, "blocked_paused", "Blocked / Paused",
         "SequenceStatus.blockedPaused"},
        {SequenceStatus::reTimesync, "re_timesync", "Re-Timesync", "SequenceStatus.reTimesync"},
        {SequenceStatus::obsolete, "obsolete", "Obsolete", "SequenceStatus.obsolete"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.wire);
        EXPECT_EQ(sequenceStatusFromApiString(QString::fromLatin1(c.wire)), c.status);
        EXPECT_EQ(sequenceStatusLabel(c.status), QString::fromLatin1(c.label));
        EXPECT_EQ(toString(c.status), QString::fromLatin1(c.text));
    }
}

TEST(SequenceStatusTable, UnknownTextsAreRefusedWithTheText)
{
    for (const char *bad : {"Backlog", " backlog", "backlog ", "", "labeling_4D"}) {
        SCOPED_TRACE(bad);
        try {
            (void)sequenceStatusFromApiString(QString::fromLatin1(bad));
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument &error) {
            EXPECT_EQ(std::string(error.what()), std::string("Unknown status: ") + bad);
        }
    }
}

TEST(SequenceMetaRecord, NameFromKeyAndEquality)
{
    SequenceMeta meta;
    const std::pair<const char *, const char *> keys[] = {
        {"drive/2024/scene_01", "scene_01"}, {"scene_01", "scene_01"}, {"drive/", ""}};
    for (const auto &[key, name] : keys) {
        SCOPED_TRACE(key);
        meta.key = QString::fromLatin1(key);
        EXPECT_EQ(meta.extractNameFromKey(), QString::fromLatin1(name));
    }
    SequenceMeta other = meta;
    EXPECT_EQ(other, meta);
    other.views.push_back(SequenceView{QStringLiteral("front"), QStringLiteral("all")});
    EXPECT_NE(other, meta);
    const SequenceMetaWithDatasetInfo a{meta, QStringLiteral("Roads"),
                                        DatasetId{QStringLiteral("acme"), QStringLiteral("roads")}};
    SequenceMetaWithDatasetInfo b = a;
    EXPECT_EQ(a, b);
    b.datasetId.slug = QStringLiteral("lanes");
    EXPECT_NE(a, b);
}

TEST(SequenceMetaRecord, BoardListSkipsUnreadableEntries)
{
    QStringList printed;
    const auto previous =
        platform::setDebugPrintSink([&](const QString &line) { printed.append(line); });
    const auto list = nlohmann::ordered_json::parse(R"([
        {"uid":"6f1c1a9e-3b7a-4c55-9d0e-2a4b5c6d7e8f","key":"drive/a","status":"labeling_4d_2d"},
        {"uid":"7f1c1a9e-3b7a-4c55-9d0e-2a4b5c6d7e8f","key":"drive/b","status":"Backlog"},
        {"uid":"not-a-uuid","key":"drive/c","status":"backlog"},
        {"uid":"8f1c1a9e-3b7a-4c55-9d0e-2a4b5c6d7e8f","status":"backlog"},
        7,
        {"uid":"9f1c1a9e-3b7a-4c55-9d0e-2a4b5c6d7e8f","key":"drive/e","status":"obsolete"}])");
    const DatasetId dataset{QStringLiteral("acme"), QStringLiteral("roads")};
    const auto metas = sequenceMetasFromKanbanList(list, QStringLiteral("Roads"), dataset);
    ASSERT_EQ(metas.size(), 2u);
    EXPECT_EQ(metas[0].sequenceMeta.status, SequenceStatus::labeling4d2d);
    EXPECT_EQ(metas[0].sequenceMeta.numberOfFrames, 0);
    EXPECT_TRUE(metas[0].sequenceMeta.views.empty());
    EXPECT_EQ(metas[1].sequenceMeta.extractNameFromKey(), QStringLiteral("e"));
    EXPECT_EQ(metas[1].datasetId, dataset);
    EXPECT_EQ(printed.filter(QStringLiteral("Unable to read sequence: ")).size(), 4);
    EXPECT_TRUE(
        sequenceMetasFromKanbanList(nlohmann::ordered_json::object(), "R", dataset).empty());
    platform::setDebugPrintSink(previous);
}
