#include "annotation_editor/tools/lidar_segmentation/persistent_instance_registry.h"

#include <kestrum_common/polyline/point_cloud_polyline.h>

#include <algorithm>
#include <stdexcept>

namespace annotation_editor {

namespace {

bool persistentRegistryKeepsId(int localId)
{
    return localId >= PersistentInstanceRegistry::kFirstLocalId &&
           localId <= PersistentInstanceRegistry::kLastLocalId;
}

// Strict 36-character form with hyphens (braces tolerated); QUuid alone would also read
// shorter or padded texts.
std::optional<QUuid> parseInstanceUuidText(const QString &text)
{
    const QString trimmed =
        text.startsWith(u'{') && text.endsWith(u'}') && text.size() == 38 ? text.mid(1, 36) : text;
    if (trimmed.size() != 36)
        return std::nullopt;
    const QUuid uuid = QUuid::fromString(trimmed);
    if (uuid.isNull() && trimmed != QStringLiteral("00000000-0000-0000-0000-000000000000"))
        return std::nullopt;
    return uuid;
}

} // namespace

void PersistentInstanceRegistry::bind(int localId, const QUuid &uuid)
{
    if (const auto found = m_uuidByLocalId.find(localId); found != m_uuidByLocalId.end()) {
        // Rebinding the id to another UUID drops the old reverse entry.
        if (found->second != uuid && m_localIdByUuid.value(found->second, -1) == localId)
            m_localIdByUuid.remove(found->second);
        found->second = uuid;
    } else {
        m_uuidByLocalId.emplace(localId, uuid);
        m_localIds.push_back(localId);
    }
    m_localIdByUuid.insert(uuid, localId);
}

QUuid PersistentInstanceRegistry::getOrCreateUuid(int localId, int category)
{
    if (const auto found = m_uuidByLocalId.find(localId); found != m_uuidByLocalId.end())
        return found->second;
    const QUuid uuid = kestrum::common::pointcloud::createTimeBasedUuid();
    bind(localId, uuid);
    m_categoryByLocalId[localId] = category;
    m_isMapDirty = true;
    return uuid;
}

int PersistentInstanceRegistry::allocateNextLocalId()
{
    while (m_uuidByLocalId.contains(m_nextLocalIdCandidate))
        ++m_nextLocalIdCandidate;
    if (m_nextLocalIdCandidate > kLastLocalId)
        throw std::logic_error(
            QStringLiteral("Instance ID overflow: exceeded uint16 range (attempted: %1)")
                .arg(m_nextLocalIdCandidate)
                .toStdString());
    return m_nextLocalIdCandidate++;
}

int PersistentInstanceRegistry::createNewInstance(int category)
{
    const int localId = allocateNextLocalId();
    bind(localId, kestrum::common::pointcloud::createTimeBasedUuid());
    m_categoryByLocalId[localId] = category;
    m_isMapDirty = true;
    return localId;
}

int PersistentInstanceRegistry::getOrCreateStuffInstance(int category)
{
    if (const auto found = m_stuffLocalIdByCategory.find(category);
        found != m_stuffLocalIdByCategory.end())
        return found->second;
    const int localId = createNewInstance(category);
    m_stuffLocalIdByCategory.emplace(category, localId);
    return localId;
}

std::optional<QUuid> PersistentInstanceRegistry::uuidForLocalId(int localId) const
{
    const auto found = m_uuidByLocalId.find(localId);
    if (found == m_uuidByLocalId.end())
        return std::nullopt;
    return found->second;
}

std::optional<int> PersistentInstanceRegistry::localIdForUuid(const QUuid &uuid) const
{
    const auto found = m_localIdByUuid.constFind(uuid);
    if (found == m_localIdByUuid.constEnd())
        return std::nullopt;
    return found.value();
}

std::optional<int> PersistentInstanceRegistry::categoryForLocalId(int localId) const
{
    const auto found = m_categoryByLocalId.find(localId);
    if (found == m_categoryByLocalId.end())
        return std::nullopt;
    return found->second;
}

std::optional<int> PersistentInstanceRegistry::stuffInstanceOf(int category) const
{
    const auto found = m_stuffLocalIdByCategory.find(category);
    if (found == m_stuffLocalIdByCategory.end())
        return std::nullopt;
    return found->second;
}

void PersistentInstanceRegistry::removeInstance(int localId)
{
    if (const auto found = m_uuidByLocalId.find(localId); found != m_uuidByLocalId.end()) {
        // A UUID bound to another id again (restore) keeps that reverse binding.
        if (m_localIdByUuid.value(found->second, -1) == localId)
            m_localIdByUuid.remove(found->second);
        m_uuidByLocalId.erase(found);
        std::erase(m_localIds, localId);
        m_isMapDirty = true;
    }
    if (const auto found = m_categoryByLocalId.find(localId); found != m_categoryByLocalId.end()) {
        const auto stuff = m_stuffLocalIdByCategory.find(found->second);
        if (stuff != m_stuffLocalIdByCategory.end() && stuff->second == localId)
            m_stuffLocalIdByCategory.erase(stuff);
        m_categoryByLocalId.erase(found);
    }
}

void PersistentInstanceRegistry::restoreInstance(int localId, int category, const QUuid &uuid)
{
    bind(localId, uuid);
    m_categoryByLocalId[localId] = category;
    m_isMapDirty = true;
}

void PersistentInstanceRegistry::mergeInstances(const std::vector<int> &localIds, int targetLocalId)
{
    for (const int localId : localIds) {
        if (localId != targetLocalId)
            removeInstance(localId);
    }
}

void PersistentInstanceRegistry::loadFromMetadata(
    const std::vector<std::pair<int, QString>> &uuidTextByLocalId,
    const std::map<int, int> &categoryByLocalId, const std::set<int> &stuffCategories)
{
    // Parse everything first: a partial load would be written back as a truncated map.
    std::vector<std::pair<int, QUuid>> parsed;
    parsed.reserve(uuidTextByLocalId.size());
    for (const auto &[localId, text] : uuidTextByLocalId) {
        if (!persistentRegistryKeepsId(localId))
            continue;
        const auto uuid = parseInstanceUuidText(text);
        if (!uuid)
            throw std::invalid_argument(
                QStringLiteral("Malformed instance UUID for local id %1: \"%2\"")
                    .arg(localId)
                    .arg(text.left(64))
                    .toStdString());
        parsed.emplace_back(localId, *uuid);
    }
    clear();
    for (const auto &[localId, uuid] : parsed) {
        bind(localId, uuid);
        if (const auto category = categoryByLocalId.find(localId);
            category != categoryByLocalId.end()) {
            m_categoryByLocalId[localId] = category->second;
            if (stuffCategories.contains(category->second))
                m_stuffLocalIdByCategory.emplace(category->second, localId);
        }
        if (localId >= m_nextLocalIdCandidate)
            m_nextLocalIdCandidate = localId + 1;
    }
    m_isMapDirty = false;
}

QMap<QString, QString> PersistentInstanceRegistry::toMetadataMap() const
{
    QMap<QString, QString> map;
    for (const int localId : m_localIds)
        map.insert(QString::number(localId),
                   m_uuidByLocalId.at(localId).toString(QUuid::WithoutBraces).toLower());
    return map;
}

void PersistentInstanceRegistry::clear()
{
    m_localIds.clear();
    m_uuidByLocalId.clear();
    m_localIdByUuid.clear();
    m_categoryByLocalId.clear();
    m_stuffLocalIdByCategory.clear();
    m_nextLocalIdCandidate = kFirstLocalId;
    m_isMapDirty = false;
}

int InstanceIdRegistry::nextAvailableId(int category)
{
    int id = m_lastId + 1;
    if (id == 0)
        id = 1;
    if (id > PersistentInstanceRegistry::kLastLocalId)
        throw std::logic_error(
            QStringLiteral("Instance ID overflow: exceeded uint16 range (%1 > %2)")
                .arg(id)
                .arg(PersistentInstanceRegistry::kLastLocalId)
                .toStdString());
    m_lastId = id;
    if (m_persistent)
        m_persistent->getOrCreateUuid(id, category);
    return id;
}

int InstanceIdRegistry::getOrCreateStuffInstanceId(int category)
{
    if (const auto found = m_stuffIdByCategory.find(category); found != m_stuffIdByCategory.end())
        return found->second;
    int id = 0;
    if (m_persistent) {
        id = m_persistent->getOrCreateStuffInstance(category);
        registerExistingId(id);
    } else {
        id = nextAvailableId(category);
    }
    m_stuffIdByCategory.emplace(category, id);
    return id;
}

void InstanceIdRegistry::registerExistingId(int id)
{
    m_lastId = std::max(m_lastId, id);
}

void InstanceIdRegistry::setPersistentRegistry(PersistentInstanceRegistry *registry)
{
    m_persistent = registry;
    if (!registry)
        return;
    for (const int localId : registry->localIds())
        registerExistingId(localId);
}

} // namespace annotation_editor
