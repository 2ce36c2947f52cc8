#include "annotation_editor/tools/lidar_segmentation/persistent_instance_registry.h"
#include "annotation_editor/tools/lidar_segmentation/point_override_registry.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>

namespace annotation_editor {
namespace {

using kestrum::common::LidarFrameKey;

const QString kUuidA = QStringLiteral("6F1C2B9E-0C6B-11EE-BE56-0242AC120002");
const QString kUuidB = QStringLiteral("7a2d3c4f-0c6b-11ee-be56-0242ac120002");

std::string thrownMessage(const std::function<void()> &call)
{
    try {
        call();
    } catch (const std::exception &error) {
        return error.what();
    }
    return {};
}

TEST(InstanceIdRegistry, HandsOutIdsAfterTheLargestKnown)
{
    InstanceIdRegistry registry;
    EXPECT_EQ(registry.nextAvailableId(1), 1);
    EXPECT_EQ(registry.nextAvailableId(1), 2);
    EXPECT_EQ(registry.nextAvailableId(1), 3);
    registry.registerExistingId(10);
    EXPECT_EQ(registry.nextAvailableId(1), 11);
    registry.registerExistingId(5);
    EXPECT_EQ(registry.lastId(), 11);

    PersistentInstanceRegistry persistent;
    persistent.loadFromMetadata({{3, kUuidA}, {12, kUuidB}}, {}, {});
    InstanceIdRegistry attached;
    attached.setPersistentRegistry(&persistent);
    const int id = attached.nextAvailableId(4);
    EXPECT_EQ(id, 13);
    // The handed-out id is bound in the persistent registry with its category.
    EXPECT_TRUE(persistent.uuidForLocalId(13).has_value());
    EXPECT_EQ(persistent.categoryForLocalId(13), 4);
    EXPECT_TRUE(persistent.isMapDirty());
}

TEST(InstanceIdRegistry, OverflowNamesTheIdAndKeepsLastId)
{
    InstanceIdRegistry registry;
    registry.registerExistingId(65534);
    EXPECT_EQ(thrownMessage([&] { (void)registry.nextAvailableId(1); }),
              "Instance ID overflow: exceeded uint16 range (65535 > 65534)");
    EXPECT_EQ(registry.lastId(), 65534);
}

TEST(InstanceIdRegistry, StuffIdIsCreatedOnceAndRegistered)
{
    PersistentInstanceRegistry persistent;
    persistent.loadFromMetadata({{1, kUuidA}}, {}, {});
    InstanceIdRegistry registry;
    registry.setPersistentRegistry(&persistent);
    const int stuff = registry.getOrCreateStuffInstanceId(7);
    EXPECT_EQ(stuff, 2);
    EXPECT_EQ(registry.getOrCreateStuffInstanceId(7), stuff);
    EXPECT_EQ(persistent.length(), 2);
    EXPECT_EQ(registry.nextAvailableId(1), 3);
}

TEST(PersistentInstanceRegistry, AllocatesPastBoundIdsAndReportsOverflow)
{
    PersistentInstanceRegistry registry;
    for (int id = 1; id <= 3; ++id)
        registry.restoreInstance(id, 1, QUuid::createUuid());
    EXPECT_EQ(registry.createNewInstance(2), 4);
    EXPECT_EQ(registry.nextLocalIdCandidate(), 5);
    EXPECT_EQ(registry.categoryForLocalId(4), 2);
    EXPECT_EQ(registry.uuidForLocalId(4)->version(), QUuid::Time);

    PersistentInstanceRegistry full;
    full.loadFromMetadata({{65534, kUuidA}}, {}, {});
    EXPECT_EQ(full.nextLocalIdCandidate(), 65535);
    EXPECT_EQ(thrownMessage([&] { (void)full.createNewInstance(1); }),
              "Instance ID overflow: exceeded uint16 range (attempted: 65535)");
    EXPECT_EQ(full.length(), 1);
}

TEST(PersistentInstanceRegistry, ExistingBindingsAreKept)
{
    PersistentInstanceRegistry registry;
    const int stuff = registry.getOrCreateStuffInstance(7);
    EXPECT_EQ(registry.getOrCreateStuffInstance(7), stuff);
    EXPECT_EQ(registry.length(), 1);

    registry.clearMapDirty();
    const QUuid uuid = *registry.uuidForLocalId(stuff);
    EXPECT_EQ(registry.getOrCreateUuid(stuff, 9), uuid);
    EXPECT_EQ(registry.categoryForLocalId(stuff), 7);
    EXPECT_FALSE(registry.isMapDirty());

    // The stuff entry goes with the instance and a restore does not bring it back.
    registry.removeInstance(stuff);
    EXPECT_TRUE(registry.isMapDirty());
    EXPECT_FALSE(registry.stuffInstanceOf(7).has_value());
    registry.restoreInstance(stuff, 7, uuid);
    EXPECT_FALSE(registry.stuffInstanceOf(7).has_value());
    EXPECT_EQ(registry.localIdForUuid(uuid), stuff);

    // Removing an id without a UUID leaves the map clean.
    registry.clearMapDirty();
    registry.removeInstance(400);
    EXPECT_FALSE(registry.isMapDirty());
}

TEST(PersistentInstanceRegistry, LoadsOnlyUsableIdsAndRoundTripsInLowerCase)
{
    PersistentInstanceRegistry registry;
    registry.loadFromMetadata({{0, kUuidA}, {5, kUuidA}, {9, kUuidB}, {65535, kUuidB}},
                              {{5, 7}, {9, 7}}, {7});
    EXPECT_EQ(registry.localIds(), (std::vector<int>{5, 9}));
    EXPECT_EQ(registry.nextLocalIdCandidate(), 10);
    EXPECT_FALSE(registry.isMapDirty());
    EXPECT_EQ(registry.stuffInstanceOf(7), 5); // the first one met
    EXPECT_EQ(registry.toMetadataMap(),
              (QMap<QString, QString>{{"5", kUuidA.toLower()}, {"9", kUuidB}}));
}

TEST(PersistentInstanceRegistry, MalformedUuidLoadsNothing)
{
    PersistentInstanceRegistry registry;
    registry.loadFromMetadata({{2, kUuidB}}, {}, {});
    const std::vector<std::pair<int, QString>> cases[] = {
        {{5, kUuidA}, {6, QStringLiteral("not-a-uuid")}},
        {{5, kUuidA}, {6, kUuidA.left(35)}},
        {{5, kUuidA}, {6, kUuidA + QStringLiteral("0")}},
        {{6, QString()}},
    };
    for (const auto &entries : cases) {
        SCOPED_TRACE(entries.back().second.toStdString());
        EXPECT_THROW(registry.loadFromMetadata(entries, {}, {}), std::invalid_argument);
        EXPECT_EQ(registry.localIds(), (std::vector<int>{2}));
        EXPECT_FALSE(registry.uuidForLocalId(5).has_value());
    }
}

// Mutated metadata never crashes the reader: it either loads every usable entry or throws
// std::invalid_argument and keeps what it had.
TEST(PersistentInstanceRegistry, MutatedMetadataNeverCrashesTheReader)
{
    std::mt19937 random(1234);
    const QString alphabet = QStringLiteral("0123456789abcdefABCDEF-{}xz \u00e9");
    for (int round = 0; round < 2000; ++round) {
        std::vector<std::pair<int, QString>> entries;
        std::map<int, int> categories;
        const int count = int(random() % 6);
        for (int i = 0; i < count; ++i) {
            QString text = QUuid::createUuid().toString(QUuid::WithoutBraces);
            const int mutations = int(random() % 4);
            for (int m = 0; m < mutations; ++m) {
                const int position = text.isEmpty() ? 0 : int(random() % text.size());
                switch (random() % 3) {
                case 0:
                    text.remove(position, 1);
                    break;
                case 1:
                    text.insert(position, alphabet[int(random() % alphabet.size())]);
                    break;
                default:
                    if (!text.isEmpty())
                        text[position] = alphabet[int(random() % alphabet.size())];
                }
            }
            const int id = int(random() % 70'000) - 1000;
            entries.emplace_back(id, text);
            categories[id] = int(random() % 300);
        }
        PersistentInstanceRegistry registry;
        try {
            registry.loadFromMetadata(entries, categories, {1, 2, 3});
        } catch (const std::invalid_argument &) {
            EXPECT_EQ(registry.length(), 0);
            continue;
        }
        for (const int id : registry.localIds()) {
            EXPECT_GE(id, 1);
            EXPECT_LE(id, 65534);
        }
        EXPECT_EQ(registry.toMetadataMap().size(), registry.length());
        EXPECT_FALSE(registry.isMapDirty());
    }
}

TEST(PointOverrideRegistry, FirstRecordWinsAndIsRestoredOnce)
{
    const LidarFrameKey frame{QStringLiteral("f0"), 0};
    PointOverrideRegistry registry;
    registry.put(frame, 4, 1, 10, 3);
    registry.put(frame, 4, 1, 20, 4);
    std::vector<std::uint8_t> categories{0, 99, 0, 0};
    std::vector<std::uint16_t> ids{0, 99, 0, 0};
    const std::vector<std::int64_t> indices{1, 2, 50'000};

    registry.restoreFrameOriginals(categories, frame, ids, indices);
    EXPECT_EQ(categories, (std::vector<std::uint8_t>{0, 10, 0, 0}));
    EXPECT_EQ(ids, (std::vector<std::uint16_t>{0, 3, 0, 0}));

    categories[1] = 77;
    registry.restoreFrameOriginals(categories, frame, ids, indices);
    EXPECT_EQ(categories[1], 77);

    // A frame never recorded leaves the arrays alone.
    registry.restoreFrameOriginals(categories, {QStringLiteral("f1"), 1}, ids, indices);
    EXPECT_EQ(categories, (std::vector<std::uint8_t>{0, 77, 0, 0}));
}

TEST(PointOverrideRegistry, GrowsByDoublingFrom1024)
{
    const LidarFrameKey frame{QStringLiteral("f0"), 0};
    PointOverrideRegistry registry;
    registry.put(frame, 0, 5000, 1, 1);
    EXPECT_EQ(registry.capacity(frame), 8192u);
    registry.put(frame, 0, 8192, 1, 1);
    EXPECT_EQ(registry.capacity(frame), 16384u);

    PointOverrideRegistry sized;
    const std::vector<std::uint8_t> categories{1, 2};
    const std::vector<std::uint16_t> ids{3, 4};
    const std::vector<std::int64_t> indices{0, 2999};
    sized.putFrameOriginals(frame, 3000, categories, ids, indices);
    EXPECT_EQ(sized.capacity(frame), 3000u);
    EXPECT_THROW(sized.putFrameOriginals(frame, 3000, categories, ids, {}), std::invalid_argument);
}

// A batch that goes past the frame's records grows them mid-pass; negative indices are
// skipped and an index listed twice keeps its first labels.
TEST(PointOverrideRegistry, PutFrameOriginalsGrowsMidBatchAndKeepsFirstRecords)
{
    const LidarFrameKey frame{QStringLiteral("f0"), 0};
    PointOverrideRegistry registry;
    registry.put(frame, 4, 2, 9, 90);
    const std::vector<std::uint8_t> priorCategories{1, 2, 3, 4, 5, 6};
    const std::vector<std::uint16_t> priorIds{11, 12, 13, 14, 15, 16};
    const std::vector<std::int64_t> indices{0, -1, 2000, 2, 2000, 3};
    registry.putFrameOriginals(frame, 4, priorCategories, priorIds, indices);
    EXPECT_EQ(registry.capacity(frame), 2048u);

    std::vector<std::uint8_t> categories(2001, 77);
    std::vector<std::uint16_t> ids(2001, 77);
    registry.restoreFrameOriginals(categories, frame, ids,
                                   std::vector<std::int64_t>{0, 1, 2, 3, 2000});
    EXPECT_EQ((std::vector<std::uint8_t>{categories[0], categories[1], categories[2], categories[3],
                                         categories[2000]}),
              (std::vector<std::uint8_t>{1, 77, 9, 6, 3}));
    EXPECT_EQ((std::vector<std::uint16_t>{ids[0], ids[1], ids[2], ids[3], ids[2000]}),
              (std::vector<std::uint16_t>{11, 77, 90, 16, 13}));
}

} // namespace
} // namespace annotation_editor
