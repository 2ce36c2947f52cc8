#pragma once

#include <QtGlobal>

#include <span>

namespace halvane::i18n {

// The built-in message tables, generated from the message files at build time.

enum class MessageKind : quint8 { Fixed, Text, Plural, Select };

// One plural form ("zero", "one", "two", "few", "many", "other") or select case.
struct MessageForm
{
    const char *name;
    const char *text; // UTF-8 template
};

// A key's message in one locale: a text (fixed or template), or forms; all null when the
// locale has no message for the key.
struct MessageEntry
{
    const char *text;
    const MessageForm *forms;
    int formCount;

    [[nodiscard]] bool isPresent() const { return text != nullptr || forms != nullptr; }
};

// What every locale shares for a key: its name, kind and argument names in accessor order
// (implicit arguments last).
struct MessageKeyInfo
{
    const char *key;
    MessageKind kind;
    const char *const *argNames;
    int argCount;
};

// One locale's table: an entry per key id.
struct LocaleTableData
{
    const char *localeName;
    const MessageEntry *entries;
};

[[nodiscard]] int messageKeyCount();
[[nodiscard]] const MessageKeyInfo &messageKeyInfo(int id);
// The tables of the supported locales, English first.
[[nodiscard]] std::span<const LocaleTableData> localeTableData();

} // namespace halvane::i18n
