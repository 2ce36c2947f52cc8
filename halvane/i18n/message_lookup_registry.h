#pragma once

#include <QHash>
#include <QString>

#include <optional>

namespace halvane::i18n {

struct MessageEntry;
struct LocaleTableData;

// One locale's message table: its locale name and a message (or none) per key id.
class MessageLookup final
{
public:
    explicit MessageLookup(const LocaleTableData &data);

    [[nodiscard]] QString localeName() const { return m_localeName; }
    // The locale's message for the key, or nullptr when the table lacks it.
    [[nodiscard]] const MessageEntry *entry(int keyId) const;

private:
    QString m_localeName;
    const MessageEntry *m_entries;
};

// The process-wide registry of message tables by locale name. Uninitialised until the first
// registration; afterwards it answers the table of a locale name, remembering the last name
// asked for and the table resolved for it.
class MessageLookupRegistry final
{
public:
    [[nodiscard]] static MessageLookupRegistry &instance();

    [[nodiscard]] bool isInitialized() const { return m_initialized; }

    // Registers the table of the supported locale that the name resolves to. Returns false,
    // changing nothing, when the name resolves to none of them. Idempotent.
    bool initializeMessages(const QString &localeName);

    // The table for a locale name: the name resolved against the registered names (the name
    // itself when nothing matches); nullptr when none is registered under the result.
    [[nodiscard]] const MessageLookup *tableFor(const QString &localeName);

    [[nodiscard]] bool isRegistered(const QString &name) const { return m_tables.contains(name); }
    // How many distinct tables are registered (a table sits under two names at most).
    [[nodiscard]] int registeredTableCount() const;

    // Forgets every registration, the memo, the default locale name and the current catalogue.
    void resetForTesting();

private:
    MessageLookupRegistry() = default;

    bool m_initialized = false;
    QHash<QString, const MessageLookup *> m_tables;
    std::optional<QString> m_memoName;
    const MessageLookup *m_memoTable = nullptr;
};

// The locale name under which messages, plurals, dates and numbers are chosen when none is
// named. Reading it while unset sets it to "en_US".
[[nodiscard]] QString defaultLocaleName();
void setDefaultLocaleName(const QString &name);

// Registers the table for a locale name in the process-wide registry (see
// MessageLookupRegistry::initializeMessages); true when a table was found.
bool initializeMessages(const QString &localeName);

// The supported table of a locale code, or nullptr.
[[nodiscard]] const MessageLookup *builtInTable(const QString &localeCode);
// The English table.
[[nodiscard]] const MessageLookup &englishTable();

} // namespace halvane::i18n
