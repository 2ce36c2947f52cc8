#include "kestrum_common/annotations/model_errors.h"
#include "kestrum_common/records/model_cache.h"
#include "kestrum_common/records/shared_enums.h"
#include "kestrum_common/records/small_records.h"
#include "testing/test_helpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace kestrum::common;
using testing_support::TempTree;

TEST(ModelCacheSweep, DeletesOldVersionsOfOneFamilyAndNeverFollowsLinks)
{
    TempTree tree;
    for (const char *dir : {"sam2-tiny-v0", "sam2-large-v1", "sam2-tiny-v1", "efficientsam-v1"})
        tree.write(QStringLiteral("kestrum_models/%1/model.bin").arg(QLatin1String(dir)), "m");
    tree.write(QStringLiteral("kestrum_models/sam2-notes"), "plain file");
    const QString outside = tree.write(QStringLiteral("elsewhere/precious.bin"), "keep");
    const QString outsideDir = QFileInfo(outside).absolutePath();
    // A link named like an old version, and a link inside a directory that gets deleted.
    ASSERT_TRUE(QFile::link(outsideDir, tree.filePath(QStringLiteral("kestrum_models/sam2-link"))));
    ASSERT_TRUE(QFile::link(outsideDir,
                            tree.filePath(QStringLiteral("kestrum_models/sam2-tiny-v0/inner"))));

    ModelCacheImpl cache(tree.path());
    cache.clearOtherVersions(QStringLiteral("sam2-tiny-v1"), QStringLiteral("sam2-"))
        .waitForFinished();

    const QDir models(tree.filePath(QStringLiteral("kestrum_models")));
    EXPECT_FALSE(models.exists(QStringLiteral("sam2-tiny-v0")));
    EXPECT_FALSE(models.exists(QStringLiteral("sam2-large-v1")));
    EXPECT_TRUE(models.exists(QStringLiteral("sam2-tiny-v1/model.bin")));
    EXPECT_TRUE(models.exists(QStringLiteral("efficientsam-v1/model.bin")));
    EXPECT_TRUE(models.exists(QStringLiteral("sam2-notes")));
    EXPECT_TRUE(QFileInfo(models.filePath(QStringLiteral("sam2-link"))).isSymLink());
    EXPECT_EQ(tree.read(QStringLiteral("elsewhere/precious.bin")), QByteArray("keep"));

    TempTree empty;
    ModelCacheImpl(empty.path())
        .clearOtherVersions(QStringLiteral("v"), QStringLiteral("s"))
        .waitForFinished();
    EXPECT_TRUE(QDir(empty.path()).isEmpty());
}

TEST(SmallRecords, CursorArraysResultsAndIds)
{
    EXPECT_EQ(getNextCursorFromNextUriString(
                  QStringLiteral("https://api.example.com/items?limit=5&cursor=cD0yMDIz%3D%26x")),
              std::optional<QString>(QStringLiteral("cD0yMDIz=&x")));
    EXPECT_FALSE(getNextCursorFromNextUriString(QStringLiteral("https://a.example/x?page=2")));
    EXPECT_FALSE(getNextCursorFromNextUriString(QString()));
    EXPECT_FALSE(getNextCursorFromNextUriString(std::nullopt));

    const auto map = nlohmann::ordered_json::parse(R"({"a":null,"b":[{"x":1}],"c":3,"d":[1]})");
    auto missing = getArrayReturnEmptyOnNull(map, "zzz");
    EXPECT_TRUE(missing.isEmpty());
    missing.push_back(nlohmann::ordered_json::object());
    EXPECT_TRUE(getArrayReturnEmptyOnNull(map, "a").isEmpty());
    EXPECT_EQ(getArrayReturnEmptyOnNull(map, "b").size(), 1);
    EXPECT_THROW((void)getArrayReturnEmptyOnNull(map, "c"), TypeError);
    EXPECT_THROW((void)getArrayReturnEmptyOnNull(map, "d"), TypeError);

    bool called = false;
    const auto failed = FunctionResult<int>::failure(QStringLiteral("boom"));
    const auto mapped = failed.map([&](int v) {
        called = true;
        return v * 2.0;
    });
    EXPECT_FALSE(called);
    EXPECT_EQ(mapped.error(), QStringLiteral("boom"));
    EXPECT_EQ(FunctionResult<int>::success(2).map([](int v) { return v + 1; }).value(), 3);

    QHash<DatasetId, int> byId;
    byId.insert(DatasetId{QStringLiteral("acme"), QStringLiteral("roads")}, 1);
    EXPECT_EQ(byId.value(DatasetId{QStringLiteral("acme"), QStringLiteral("roads")}), 1);

    EXPECT_EQ(decodeCuboidFileText(QByteArray("\xC3\xA9")).size(), 1);
}

TEST(SmallRecords, EnumerationTextForms)
{
    EXPECT_EQ(toString(PlaybackDirection::backward), QStringLiteral("PlaybackDirection.backward"));
    EXPECT_EQ(step(PlaybackDirection::backward), -1);
    EXPECT_EQ(toString(LeftNavMenuId::analyticsHeatmap),
              QStringLiteral("LeftNavMenuId.analyticsHeatmap"));
    EXPECT_EQ(toString(LeftNavMenuId::imageTo3D), QStringLiteral("LeftNavMenuId.imageTo3D"));
    EXPECT_EQ(toString(BufferReadinessStatus::readyToPlay),
              QStringLiteral("BufferReadinessStatus.readyToPlay"));
}
