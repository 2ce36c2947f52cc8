#include "halvane/datasets/sequences/view/annotations/sequence_instance_registry.h"

namespace halvane::sequences {

namespace {

bool instanceRegistryKeeps(int instanceId)
{
    return instanceId >= SequenceInstanceRegistry::kFirstInstanceId &&
           instanceId <= SequenceInstanceRegistry::kLastInstanceId;
}

} // namespace

void SequenceInstanceRegistry::loadFromMetadata(const SequenceInstanceRegistryInput &input)
{
    m_entries = {};
    m_entries.stuffCategories = input.stuffCategories;
    for (const auto &[id, uid] : input.objectUidOfInstance) {
        if (instanceRegistryKeeps(id))
            m_entries.objectUidOfInstance.emplace(id, uid);
    }
    for (const auto &[id, category] : input.categoryOfInstance) {
        if (instanceRegistryKeeps(id))
            m_entries.categoryOfInstance.emplace(id, category);
    }
    m_dirty = false;
}

bool SequenceInstanceRegistry::assign(int instanceId, const QString &objectUid,
                                      std::uint8_t category)
{
    if (!instanceRegistryKeeps(instanceId))
        return false;
    m_entries.objectUidOfInstance[instanceId] = objectUid;
    m_entries.categoryOfInstance[instanceId] = category;
    m_dirty = true;
    return true;
}

void SequenceInstanceRegistry::remove(int instanceId)
{
    const bool removed = m_entries.objectUidOfInstance.erase(instanceId) > 0;
    m_entries.categoryOfInstance.erase(instanceId);
    m_dirty = m_dirty || removed;
}

std::optional<QString> SequenceInstanceRegistry::objectUidOf(int instanceId) const
{
    const auto found = m_entries.objectUidOfInstance.find(instanceId);
    if (found == m_entries.objectUidOfInstance.end())
        return std::nullopt;
    return found->second;
}

std::optional<std::uint8_t> SequenceInstanceRegistry::categoryOf(int instanceId) const
{
    const auto found = m_entries.categoryOfInstance.find(instanceId);
    if (found == m_entries.categoryOfInstance.end())
        return std::nullopt;
    return found->second;
}

bool SequenceInstanceRegistry::isStuffCategory(int category) const
{
    return m_entries.stuffCategories.contains(category);
}

QMap<QString, QString> SequenceInstanceRegistry::toMetadataMap() const
{
    QMap<QString, QString> map;
    for (const auto &[id, uid] : m_entries.objectUidOfInstance)
        map.insert(QString::number(id), uid);
    return map;
}

} // namespace halvane::sequences
