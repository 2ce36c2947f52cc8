#pragma once

#include <QHash>
#include <QMap>
#include <QString>
#include <QUuid>

#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

namespace annotation_editor {

// The instance ids of a sequence's segmentation as far as a save reads and clears them.
class SegmentationInstanceRegistry
{
public:
    virtual ~SegmentationInstanceRegistry() = default;
    // Whether the id-to-UUID map changed since it was loaded or last saved.
    [[nodiscard]] virtual bool isMapDirty() const = 0;
    // Local instance id (decimal text) to persistent UUID (lower-case text).
    [[nodiscard]] virtual QMap<QString, QString> toMetadataMap() const = 0;
    virtual void clearMapDirty() = 0;
};

// The sequence-wide binding of local instance ids (1 to 65534, as stored in the point arrays)
// to persistent UUIDs and, where known, categories. Non-countable ("stuff") categories share
// one instance each. Loaded from and written back to the instance map saved with the labels.
// UI thread only.
class PersistentInstanceRegistry final : public SegmentationInstanceRegistry
{
public:
    static constexpr int kFirstLocalId = 1;
    static constexpr int kLastLocalId = 65534;

    // The id's UUID; when it has none, binds a new UUID and the category and marks the map
    // dirty. An existing binding keeps its category.
    QUuid getOrCreateUuid(int localId, int category);
    // A new instance of the category on the next free local id. std::logic_error
    // "Instance ID overflow: ..." past 65534.
    int createNewInstance(int category);
    // The one shared instance of a non-countable category, created on first use.
    int getOrCreateStuffInstance(int category);

    [[nodiscard]] std::optional<QUuid> uuidForLocalId(int localId) const;
    [[nodiscard]] std::optional<int> localIdForUuid(const QUuid &uuid) const;
    [[nodiscard]] std::optional<int> categoryForLocalId(int localId) const;
    [[nodiscard]] std::optional<int> stuffInstanceOf(int category) const;
    // The bound local ids in the order they were bound.
    [[nodiscard]] const std::vector<int> &localIds() const { return m_localIds; }
    [[nodiscard]] int length() const { return int(m_localIds.size()); }
    [[nodiscard]] int nextLocalIdCandidate() const { return m_nextLocalIdCandidate; }

    // Unbinds the id (dirty when it had a UUID) and forgets its category and, when it was its
    // category's stuff instance, that entry.
    void removeInstance(int localId);
    // Binds the id to the UUID and the category again; the stuff entries and the id candidate
    // stay as they are.
    void restoreInstance(int localId, int category, const QUuid &uuid);
    // Removes every listed id other than the target.
    void mergeInstances(const std::vector<int> &localIds, int targetLocalId);

    // Replaces the contents with the saved map (local id to UUID text, in the map's order).
    // Ids outside 1..65534 are skipped. Every UUID text is checked before anything is bound:
    // a malformed one throws std::invalid_argument naming the id and leaves the registry as it
    // was. The loaded map is clean.
    void loadFromMetadata(const std::vector<std::pair<int, QString>> &uuidTextByLocalId,
                          const std::map<int, int> &categoryByLocalId,
                          const std::set<int> &stuffCategories);

    [[nodiscard]] bool isMapDirty() const override { return m_isMapDirty; }
    [[nodiscard]] QMap<QString, QString> toMetadataMap() const override;
    void clearMapDirty() override { m_isMapDirty = false; }
    void clear();

private:
    int allocateNextLocalId();
    void bind(int localId, const QUuid &uuid);

    std::vector<int> m_localIds;
    std::unordered_map<int, QUuid> m_uuidByLocalId;
    QHash<QUuid, int> m_localIdByUuid;
    std::unordered_map<int, int> m_categoryByLocalId;
    std::map<int, int> m_stuffLocalIdByCategory;
    int m_nextLocalIdCandidate = kFirstLocalId;
    bool m_isMapDirty = false;
};

// The id allocator of one point selection flow: new ids for countable categories, one reused
// id per stuff category; with a persistent registry attached every id it hands out is bound
// there.
class InstanceIdRegistry final
{
public:
    // lastId + 1 (0 becomes 1). std::logic_error "Instance ID overflow: exceeded uint16 range
    // (<id> > 65534)" past 65534, lastId unchanged.
    int nextAvailableId(int category);
    int getOrCreateStuffInstanceId(int category);
    // Raises lastId to the id when it is larger.
    void registerExistingId(int id);

    // Raises lastId to the largest local id of the registry (never lowers it).
    void setPersistentRegistry(PersistentInstanceRegistry *registry);
    [[nodiscard]] PersistentInstanceRegistry *persistentRegistry() const { return m_persistent; }
    [[nodiscard]] int lastId() const { return m_lastId; }

private:
    int m_lastId = 0;
    std::map<int, int> m_stuffIdByCategory;
    PersistentInstanceRegistry *m_persistent = nullptr;
};

} // namespace annotation_editor
