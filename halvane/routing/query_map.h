#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <variant>

namespace halvane {

// One query value a route path holds: a text, a list of texts (the key repeats once per
// element) or an integer (written as its decimal text).
using QueryValue = std::variant<QString, QStringList, qint64>;

[[nodiscard]] QString queryValueText(const QueryValue &value);

// Query parameters in their order. Setting a key that is present replaces its value in place;
// a new key goes last.
class QueryMap
{
public:
    using Entry = QPair<QString, QueryValue>;

    QueryMap() = default;
    QueryMap(std::initializer_list<Entry> entries);

    void set(const QString &key, const QueryValue &value);
    [[nodiscard]] const QueryValue *find(const QString &key) const;
    [[nodiscard]] bool contains(const QString &key) const { return find(key) != nullptr; }
    [[nodiscard]] bool isEmpty() const { return m_entries.isEmpty(); }
    [[nodiscard]] qsizetype size() const { return m_entries.size(); }
    [[nodiscard]] const QList<Entry> &entries() const { return m_entries; }
    // The map as one comparable value (for property lists), order kept.
    [[nodiscard]] QVariant toVariant() const;

    bool operator==(const QueryMap &) const = default;

private:
    QList<Entry> m_entries;
};

[[nodiscard]] QVariant optionalQueryMapVariant(const std::optional<QueryMap> &map);

} // namespace halvane
