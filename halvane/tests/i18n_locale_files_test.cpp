// Every locale's message file must list exactly the English keys, and every translation
// must use the same placeholders as the English text (forms: only declared arguments).
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {

const char *const kLocales[] = {"de", "es", "fr", "ht", "ja", "ko", "ru", "si", "sw", "zh"};

QJsonObject readMessages(const QString &locale)
{
    QFile file(
        QDir(QStringLiteral(HALVANE_I18N_MESSAGES_DIR)).filePath(locale + QStringLiteral(".json")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError)
        << locale.toStdString() << ": " << error.errorString().toStdString();
    return document.object();
}

QSet<QString> placeholders(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("\\{([A-Za-z][A-Za-z0-9_]*)\\}"));
    QSet<QString> names;
    for (auto match = pattern.globalMatch(text); match.hasNext();)
        names.insert(match.next().captured(1));
    return names;
}

QSet<QString> declaredArguments(const QJsonObject &entry)
{
    QSet<QString> names;
    for (const auto &arg : entry.value(QStringLiteral("args")).toArray())
        names.insert(arg.toObject().value(QStringLiteral("name")).toString());
    for (const auto &name : entry.value(QStringLiteral("implicit")).toArray())
        names.insert(name.toString());
    return names;
}

TEST(I18nLocaleFiles, EnglishDeclaresEveryPlaceholderItUses)
{
    const QJsonObject english = readMessages(QStringLiteral("en"));
    ASSERT_GT(english.size(), 1600);
    for (auto it = english.begin(); it != english.end(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        if (it.value().isString()) {
            EXPECT_TRUE(placeholders(it.value().toString()).isEmpty());
            continue;
        }
        const QJsonObject entry = it.value().toObject();
        const QSet<QString> declared = declaredArguments(entry);
        const QString kind = entry.value(QStringLiteral("kind")).toString();
        if (kind == QLatin1String("text")) {
            EXPECT_EQ(placeholders(entry.value(QStringLiteral("text")).toString()), declared);
            continue;
        }
        const QJsonObject forms =
            entry
                .value(kind == QLatin1String("plural") ? QStringLiteral("forms")
                                                       : QStringLiteral("cases"))
                .toObject();
        EXPECT_TRUE(forms.contains(QStringLiteral("other")));
        for (const auto &form : forms)
            EXPECT_TRUE(declared.contains(placeholders(form.toString())));
    }
}

TEST(I18nLocaleFiles, EveryLocaleHasTheEnglishKeysAndPlaceholders)
{
    const QJsonObject english = readMessages(QStringLiteral("en"));
    const QStringList englishKeys = english.keys();
    for (const char *code : kLocales) {
        const QString locale = QString::fromLatin1(code);
        SCOPED_TRACE(code);
        const QJsonObject messages = readMessages(locale);
        EXPECT_EQ(messages.keys(), englishKeys);
        for (auto it = messages.begin(); it != messages.end(); ++it) {
            if (it.value().isNull() || !english.contains(it.key()))
                continue; // not translated yet: the English text is shown
            SCOPED_TRACE(it.key().toStdString());
            const QJsonValue source = english.value(it.key());
            if (source.isString() ||
                source.toObject().value(QStringLiteral("kind")) == QLatin1String("text")) {
                const QString englishText =
                    source.isString() ? source.toString()
                                      : source.toObject().value(QStringLiteral("text")).toString();
                ASSERT_TRUE(it.value().isString());
                EXPECT_EQ(placeholders(it.value().toString()), placeholders(englishText));
                continue;
            }
            ASSERT_TRUE(it.value().isObject());
            const QSet<QString> declared = declaredArguments(source.toObject());
            EXPECT_TRUE(it.value().toObject().contains(QStringLiteral("other")));
            for (const auto &form : it.value().toObject())
                EXPECT_TRUE(declared.contains(placeholders(form.toString())));
        }
    }
}

} // namespace
