#include "halvane/i18n/message_lookup.h"

#include "halvane/i18n/message_lookup_registry.h"
#include "halvane/i18n/message_table_data.h"

#include "kestrum_common/localizations/plural_rules.h"
#include "kestrum_core/settings/env.h"

#include <QLocale>
#include <QUrl>

#include <cstring>
#include <stdexcept>

namespace halvane::i18n {

namespace {

using kestrum::common::PluralCategory;

// The current locale's entry for the key, or nullptr (registry uninitialised, no table for
// the default locale name, or a table without the key).
const MessageEntry *currentEntry(int keyId)
{
    auto &registry = MessageLookupRegistry::instance();
    if (!registry.isInitialized())
        return nullptr;
    const MessageLookup *table = registry.tableFor(defaultLocaleName());
    return table ? table->entry(keyId) : nullptr;
}

const MessageEntry &englishEntry(int keyId)
{
    return *englishTable().entry(keyId);
}

QString fill(int keyId, const char *text, std::span<const QString> args)
{
    const MessageKeyInfo &info = messageKeyInfo(keyId);
    return fillTemplate(text, info.argNames, info.argCount, args);
}

const MessageForm *findForm(const MessageEntry &entry, const char *name)
{
    for (int i = 0; i < entry.formCount; ++i) {
        if (std::strcmp(entry.forms[i].name, name) == 0)
            return &entry.forms[i];
    }
    return nullptr;
}

const MessageForm *findForm(const MessageEntry &entry, const QString &name)
{
    const QByteArray utf8 = name.toUtf8();
    return findForm(entry, utf8.constData());
}

// Picks the plural form: exact 0, 1 and 2 forms first, then the CLDR category of the count
// under the default locale's rules, falling back to "other".
const MessageForm *pluralForm(const MessageEntry &entry, qint64 count)
{
    if (count == 0) {
        if (const auto *form = findForm(entry, "zero"))
            return form;
    }
    if (count == 1) {
        if (const auto *form = findForm(entry, "one"))
            return form;
    }
    if (count == 2) {
        if (const auto *form = findForm(entry, "two"))
            return form;
    }
    const MessageForm *chosen = nullptr;
    switch (kestrum::common::pluralCategory(defaultLocaleName(), count)) {
    case PluralCategory::Zero:
        chosen = findForm(entry, "zero");
        break;
    case PluralCategory::One:
        chosen = findForm(entry, "one");
        break;
    case PluralCategory::Two:
        chosen = findForm(entry, "two");
        if (!chosen)
            chosen = findForm(entry, "few");
        break;
    case PluralCategory::Few:
        chosen = findForm(entry, "few");
        break;
    case PluralCategory::Many:
        chosen = findForm(entry, "many");
        break;
    case PluralCategory::Other:
        break;
    }
    return chosen ? chosen : findForm(entry, "other");
}

const MessageForm *selectCase(const MessageEntry &entry, const QString &choice)
{
    if (const auto *form = findForm(entry, choice))
        return form;
    const int dot = choice.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0) {
        if (const auto *form = findForm(entry, choice.mid(dot + 1)))
            return form;
    }
    if (const auto *form = findForm(entry, "other"))
        return form;
    throw std::invalid_argument("The 'other' case must be specified");
}

// A choice that is a qualified name ("Menu.keys") is passed to the tables as its last part.
QString plainChoice(const QString &choice)
{
    const int dot = choice.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 ? choice.mid(dot + 1) : choice;
}

} // namespace

QString lookupFixed(int keyId)
{
    const MessageEntry *entry = currentEntry(keyId);
    if (entry && entry->text)
        return QString::fromUtf8(entry->text);
    return QString::fromUtf8(englishEntry(keyId).text);
}

QString lookupText(int keyId, std::span<const QString> args)
{
    const MessageEntry *entry = currentEntry(keyId);
    const char *text = entry && entry->text ? entry->text : englishEntry(keyId).text;
    return fill(keyId, text, args);
}

QString lookupPlural(int keyId, qint64 count, std::span<const QString> args)
{
    const MessageEntry *entry = currentEntry(keyId);
    const MessageEntry &chosen = entry && entry->forms ? *entry : englishEntry(keyId);
    const MessageForm *form = pluralForm(chosen, count);
    return form ? fill(keyId, form->text, args) : QString();
}

QString lookupSelect(int keyId, std::span<const QString> args)
{
    const QString choice = args.empty() ? QString() : args.front();
    const MessageEntry *entry = currentEntry(keyId);
    if (entry && entry->forms) {
        const QString localChoice = plainChoice(choice);
        return fill(keyId, selectCase(*entry, localChoice)->text, args);
    }
    return fill(keyId, selectCase(englishEntry(keyId), choice)->text, args);
}

QString fillTemplate(const char *utf8Template, const char *const *argNames, int argCount,
                     std::span<const QString> args)
{
    const QString text = QString::fromUtf8(utf8Template);
    if (argCount == 0 || !text.contains(QLatin1Char('{')))
        return text;
    QString out;
    out.reserve(text.size() + 32);
    qsizetype position = 0;
    while (position < text.size()) {
        const qsizetype open = text.indexOf(QLatin1Char('{'), position);
        if (open < 0)
            break;
        const qsizetype close = text.indexOf(QLatin1Char('}'), open + 1);
        if (close < 0)
            break;
        const QStringView name = QStringView(text).mid(open + 1, close - open - 1);
        int index = -1;
        for (int i = 0; i < argCount && index < 0; ++i) {
            if (name == QLatin1String(argNames[i]))
                index = i;
        }
        if (index < 0 || index >= static_cast<int>(args.size())) {
            out.append(QStringView(text).mid(position, open + 1 - position));
            position = open + 1;
            continue;
        }
        out.append(QStringView(text).mid(position, open - position));
        out.append(args[index]);
        position = close + 1;
    }
    out.append(QStringView(text).mid(position));
    return out;
}

QString doubleTextForm(double value)
{
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    const bool plain = !text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')) &&
                       !text.contains(QLatin1String("inf")) && !text.contains(QLatin1String("nan"));
    if (plain)
        text.append(QLatin1String(".0"));
    return text;
}

QString anyTextForm(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QStringLiteral("null");
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return doubleTextForm(value.toDouble());
    return value.toString();
}

QString implicitArgument(const QString &name)
{
    if (name == QLatin1String("serviceDomain")) {
        const QUrl url(kestrum::core::Env::halvaneUrl());
        if (!url.isValid() || url.host().isEmpty())
            return kestrum::core::Env::halvaneUrl();
        return url.port() >= 0 ? QStringLiteral("%1:%2").arg(url.host()).arg(url.port())
                               : url.host();
    }
    return QString();
}

} // namespace halvane::i18n
