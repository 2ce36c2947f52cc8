#include "halvane/i18n/message_lookup_registry.h"

#include "halvane/i18n/catalogue_state.h"
#include "halvane/i18n/message_table_data.h"

#include "kestrum_common/localizations/locale_names.h"

#include <QSet>

#include <memory>
#include <vector>

namespace halvane::i18n {

namespace {

std::optional<QString> &defaultLocaleStorage()
{
    static std::optional<QString> name;
    return name;
}

// The tables are built on first use and live for the rest of the process.
const std::vector<std::unique_ptr<MessageLookup>> &builtInTables()
{
    static const auto tables = [] {
        std::vector<std::unique_ptr<MessageLookup>> result;
        for (const LocaleTableData &data : localeTableData())
            result.push_back(std::make_unique<MessageLookup>(data));
        return result;
    }();
    return tables;
}

} // namespace

MessageLookup::MessageLookup(const LocaleTableData &data)
    : m_localeName(QString::fromLatin1(data.localeName)), m_entries(data.entries)
{}

const MessageEntry *MessageLookup::entry(int keyId) const
{
    if (keyId < 0 || keyId >= messageKeyCount())
        return nullptr;
    const MessageEntry &entry = m_entries[keyId];
    return entry.isPresent() ? &entry : nullptr;
}

const MessageLookup *builtInTable(const QString &localeCode)
{
    for (const auto &table : builtInTables()) {
        if (table->localeName() == localeCode)
            return table.get();
    }
    return nullptr;
}

const MessageLookup &englishTable()
{
    return *builtInTables().front();
}

MessageLookupRegistry &MessageLookupRegistry::instance()
{
    static MessageLookupRegistry registry;
    return registry;
}

bool MessageLookupRegistry::initializeMessages(const QString &localeName)
{
    const auto isTableCode = [](const QString &name) { return builtInTable(name) != nullptr; };
    const auto resolved = kestrum::common::verifiedLocale(localeName, isTableCode);
    if (!resolved)
        return false;
    m_initialized = true;
    if (m_tables.contains(*resolved))
        return true;
    const QString canonical = kestrum::common::canonicalizedLocale(*resolved);
    const auto tableCode = kestrum::common::verifiedLocale(canonical, isTableCode);
    const MessageLookup *table = tableCode ? builtInTable(*tableCode) : nullptr;
    if (!table)
        return false;
    m_tables.insert(*resolved, table);
    m_tables.insert(canonical, table);
    // A memo taken before this registration may have resolved to no table (for example a
    // region name of this language); forget it so the new table is found.
    m_memoName.reset();
    m_memoTable = nullptr;
    return true;
}

const MessageLookup *MessageLookupRegistry::tableFor(const QString &localeName)
{
    if (m_memoName && *m_memoName == localeName)
        return m_memoTable;
    const auto resolved = kestrum::common::verifiedLocale(
        localeName, [this](const QString &name) { return m_tables.contains(name); });
    const QString name = resolved.value_or(localeName);
    m_memoName = localeName;
    m_memoTable = m_tables.value(name, nullptr);
    return m_memoTable;
}

int MessageLookupRegistry::registeredTableCount() const
{
    QSet<const MessageLookup *> distinct;
    for (const MessageLookup *table : m_tables)
        distinct.insert(table);
    return static_cast<int>(distinct.size());
}

void MessageLookupRegistry::resetForTesting()
{
    m_initialized = false;
    m_tables.clear();
    m_memoName.reset();
    m_memoTable = nullptr;
    defaultLocaleStorage().reset();
    resetCurrentCatalogue();
}

bool initializeMessages(const QString &localeName)
{
    return MessageLookupRegistry::instance().initializeMessages(localeName);
}

QString defaultLocaleName()
{
    auto &name = defaultLocaleStorage();
    if (!name)
        name = QStringLiteral("en_US");
    return *name;
}

void setDefaultLocaleName(const QString &name)
{
    defaultLocaleStorage() = name;
}

} // namespace halvane::i18n
