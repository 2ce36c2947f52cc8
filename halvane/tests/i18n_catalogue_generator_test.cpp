// The build-time generator of S must refuse message files that would break the catalogue,
// naming the locale and key, and must turn sound files into the three sources.
#include "testing/test_helpers.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <optional>

namespace {

const char *const kOtherLocales[] = {"de", "es", "fr", "ht", "ja", "ko", "ru", "si", "sw", "zh"};

const QByteArray kI18nCatalogueGeneratorEnglish = R"({
  "greeting": "Hello",
  "resend": {"kind": "text", "args": [{"name": "seconds", "type": "int"}], "text": "Resend in {seconds} seconds"},
  "days": {"kind": "plural", "args": [{"name": "days", "type": "int"}], "forms": {"one": "1 day", "other": "{days} days"}},
  "menu": {"kind": "select", "args": [{"name": "item", "type": "string"}], "cases": {"keys": "API Keys", "other": "Error"}}
})";

const QByteArray kUntranslated =
    R"({"greeting": null, "resend": null, "days": null, "menu": null})";

struct Result
{
    int exitCode = -1;
    QString errors;
};

// Writes English and the ten other files (each as given, else untranslated) and runs the
// generator on them.
Result generate(const testing_support::TempTree &tree, const QByteArray &english,
                const QHash<QString, QByteArray> &others = {},
                const std::optional<QByteArray> &sharedTextTable = std::nullopt)
{
    tree.write(QStringLiteral("messages/en.json"), english);
    for (const char *code : kOtherLocales) {
        const QString locale = QString::fromLatin1(code);
        tree.write(QStringLiteral("messages/%1.json").arg(locale),
                   others.value(locale, kUntranslated));
    }
    QStringList arguments{QStringLiteral(HALVANE_I18N_GENERATOR),
                          tree.filePath(QStringLiteral("messages")),
                          tree.filePath(QStringLiteral("out"))};
    if (sharedTextTable) {
        tree.write(QStringLiteral("common_s_keys.txt"), *sharedTextTable);
        arguments << tree.filePath(QStringLiteral("common_s_keys.txt"));
    }
    QProcess process;
    process.start(QStringLiteral(HALVANE_PYTHON_EXECUTABLE), arguments);
    if (!process.waitForFinished(30000))
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
}

TEST(I18nCatalogueGenerator, SoundFilesGiveTheSources)
{
    testing_support::TempTree tree;
    const QHash<QString, QByteArray> translated{
        {QStringLiteral("de"),
         R"({"greeting": "Hallo", "resend": "In {seconds} Sekunden erneut senden",
             "days": {"one": "1 Tag", "other": "{days} Tage"}, "menu": {"keys": "API-Schl\u00fcssel", "other": "Fehler"}})"},
    };
    const Result result = generate(tree, kI18nCatalogueGeneratorEnglish, translated);
    ASSERT_EQ(result.exitCode, 0) << result.errors.toStdString();
    for (const char *file :
         {"out/s.h", "out/s.cpp", "out/message_tables.cpp", "out/catalogue.stamp"})
        EXPECT_TRUE(QFile::exists(tree.filePath(QString::fromLatin1(file)))) << file;
    const QByteArray header = tree.read(QStringLiteral("out/s.h"));
    EXPECT_TRUE(header.contains("QString resend(qint64 seconds) const;"));
    EXPECT_TRUE(header.contains("QString days(qint64 days) const;"));
    EXPECT_TRUE(header.contains("QString menu(const QString &item) const;"));
}

TEST(I18nCatalogueGenerator, SharedTextTableGivesTheAppsAnswersOverTheCatalogue)
{
    testing_support::TempTree tree;
    const Result result = generate(tree, kI18nCatalogueGeneratorEnglish, {},
                                   QByteArray("# comment\n"
                                              "hello = greeting\n"
                                              "retry(qint64 count) = count == 1 ? greeting() : "
                                              "resend(count)\n"));
    ASSERT_EQ(result.exitCode, 0) << result.errors.toStdString();
    const QByteArray header = tree.read(QStringLiteral("out/common_s_hv.h"));
    EXPECT_TRUE(header.contains("QString hello(const QObject *context) const override;"));
    EXPECT_TRUE(
        header.contains("QString retry(const QObject *context, qint64 count) const override;"));
    const QByteArray source = tree.read(QStringLiteral("out/common_s_hv.cpp"));
    EXPECT_TRUE(source.contains("return S::of(context).greeting();"));
    EXPECT_TRUE(source.contains("return count == 1 ? s.greeting() : s.resend(count);"));
}

TEST(I18nCatalogueGenerator, RefusesSharedTextLinesThatDoNotFitTheCatalogue)
{
    struct Case
    {
        const char *name;
        QByteArray table;
        const char *message;
    };
    const Case cases[] = {
        {"unknown key", "hello = farewell\n", "hello: no catalogue key 'farewell'"},
        {"key with arguments", "retry = resend\n", "retry: resend takes arguments"},
        {"unknown call", "retry(qint64 n) = shout(n)\n",
         "retry: no catalogue key or helper 'shout'"},
        {"not a line", "just words\n", "expected 'member = key'"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempTree tree;
        const Result result = generate(tree, kI18nCatalogueGeneratorEnglish, {}, c.table);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(result.errors.contains(QString::fromLatin1(c.message)))
            << result.errors.toStdString();
        EXPECT_FALSE(QFile::exists(tree.filePath(QStringLiteral("out/common_s_hv.h"))));
    }
}

TEST(I18nCatalogueGenerator, RefusesBrokenFiles)
{
    struct Case
    {
        const char *name;
        QByteArray english;
        const char *locale;
        QByteArray file;
        const char *message;
    };
    const Case cases[] = {
        {"missing key", kI18nCatalogueGeneratorEnglish, "fr",
         R"({"greeting": null, "resend": null, "days": null})", "fr: keys differ"},
        {"unknown key", kI18nCatalogueGeneratorEnglish, "ja",
         R"({"greeting": null, "resend": null, "days": null, "menu": null, "x": null})",
         "ja: keys differ"},
        {"placeholder renamed", kI18nCatalogueGeneratorEnglish, "es",
         R"({"greeting": null, "resend": "Reenviar en {segundos}", "days": null, "menu": null})",
         "es: resend: placeholders differ"},
        {"placeholder in a fixed text", kI18nCatalogueGeneratorEnglish, "ru",
         R"({"greeting": "{name}", "resend": null, "days": null, "menu": null})",
         "ru: greeting: placeholders differ"},
        {"plural without other", kI18nCatalogueGeneratorEnglish, "ko",
         R"({"greeting": null, "resend": null, "days": {"one": "1"}, "menu": null})",
         "ko: days: the 'other' case must be specified"},
        {"unknown plural form", kI18nCatalogueGeneratorEnglish, "si",
         R"({"greeting": null, "resend": null, "days": {"several": "x", "other": "y"}, "menu": null})",
         "si: days: unknown plural form"},
        {"select form naming an unknown argument", kI18nCatalogueGeneratorEnglish, "zh",
         R"({"greeting": null, "resend": null, "days": null, "menu": {"other": "{oops}"}})",
         "zh: menu: form 'other' names unknown arguments"},
        {"not JSON", kI18nCatalogueGeneratorEnglish, "sw", "{\"greeting\": ", "sw.json"},
        {"English argument of unknown type",
         R"({"resend": {"kind": "text", "args": [{"name": "s", "type": "float"}], "text": "{s}"}})",
         nullptr,
         {},
         "en: resend: argument s has unknown type"},
        {"English key that cannot be an accessor",
         R"({"delete": "Delete"})",
         nullptr,
         {},
         "cannot name an accessor"},
        {"English template naming an undeclared argument",
         R"({"resend": {"kind": "text", "args": [{"name": "s", "type": "int"}], "text": "{t}"}})",
         nullptr,
         {},
         "en: resend: the text names unknown arguments"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempTree tree;
        QHash<QString, QByteArray> others;
        if (c.locale)
            others.insert(QString::fromLatin1(c.locale), c.file);
        const Result result = generate(tree, c.english, others);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(result.errors.contains(QString::fromUtf8(c.message)))
            << result.errors.toStdString();
        EXPECT_FALSE(QFile::exists(tree.filePath(QStringLiteral("out/s.h"))));
    }
}

} // namespace
