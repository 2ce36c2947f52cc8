#include "halvane/routing/query_map.h"

namespace halvane {

QString queryValueText(const QueryValue &value)
{
    if (const auto *text = std::get_if<QString>(&value))
        return *text;
    if (const auto *list = std::get_if<QStringList>(&value))
        return QLatin1Char('[') + list->join(QStringLiteral(", ")) + QLatin1Char(']');
    return QString::number(std::get<qint64>(value));
}

QueryMap::QueryMap(std::initializer_list<Entry> entries)
{
    for (const auto &entry : entries)
        set(entry.first, entry.second);
}

void QueryMap::set(const QString &key, const QueryValue &value)
{
    for (auto &entry : m_entries) {
        if (entry.first == key) {
            entry.second = value;
            return;
        }
    }
    m_entries.append({key, value});
}

const QueryValue *QueryMap::find(const QString &key) const
{
    for (const auto &entry : m_entries) {
        if (entry.first == key)
            return &entry.second;
    }
    return nullptr;
}

QVariant QueryMap::toVariant() const
{
    QVariantList list;
    list.reserve(m_entries.size() * 2);
    for (const auto &[key, value] : m_entries) {
        list << key;
        if (const auto *text = std::get_if<QString>(&value))
            list << QVariant(*text);
        else if (const auto *texts = std::get_if<QStringList>(&value))
            list << QVariant(*texts);
        else
            list << QVariant(std::get<qint64>(value));
    }
    return list;
}

QVariant optionalQueryMapVariant(const std::optional<QueryMap> &map)
{
    return map ? map->toVariant() : QVariant();
}

} // namespace halvane
