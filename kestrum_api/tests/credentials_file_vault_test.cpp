#include "kestrum_api/credentials/credential_file_vault.h"

#include "testing/test_helpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using kestrum::api::CredentialFileVault;

namespace {

constexpr QFileDevice::Permissions kGroupOrOther =
    QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
    QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

TEST(CredentialFileVault, KeepsEntriesInAnOwnerOnlyFileInAnOwnerOnlyFolder)
{
    testing_support::TempTree tree;
    const QString path = tree.filePath(QStringLiteral("secrets/credentials.json"));
    CredentialFileVault vault(path);

    EXPECT_EQ(vault.readNow(QStringLiteral("idtoken")), std::nullopt);
    vault.writeNow(QStringLiteral("idtoken"), QStringLiteral("token-1"));
    vault.writeNow(QStringLiteral("api"), QStringLiteral("key \u00e9\"quoted\""));

    EXPECT_EQ(QFileInfo(path).permissions() & kGroupOrOther, QFileDevice::Permissions());
    EXPECT_EQ(QFileInfo(QFileInfo(path).absolutePath()).permissions() & kGroupOrOther,
              QFileDevice::Permissions());
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".tmp")));

    // A second instance (the next run) reads the same values.
    CredentialFileVault again(path);
    EXPECT_EQ(again.readNow(QStringLiteral("idtoken")), QStringLiteral("token-1"));
    EXPECT_EQ(again.readNow(QStringLiteral("api")), QStringLiteral("key \u00e9\"quoted\""));

    vault.removeNow(QStringLiteral("idtoken"));
    vault.removeNow(QStringLiteral("never-there"));
    EXPECT_EQ(again.readNow(QStringLiteral("idtoken")), std::nullopt);
    EXPECT_EQ(again.readNow(QStringLiteral("api")), QStringLiteral("key \u00e9\"quoted\""));
}

TEST(CredentialFileVault, AWriteThatCannotCompleteLeavesTheOldFileAsItWas)
{
    testing_support::TempTree tree;
    const QString path = tree.filePath(QStringLiteral("credentials.json"));
    CredentialFileVault vault(path);
    vault.writeNow(QStringLiteral("idtoken"), QStringLiteral("token-1"));
    // The new content cannot be written beside the file: the old file must stay whole.
    QDir().mkpath(path + QStringLiteral(".tmp"));
    EXPECT_THROW(vault.writeNow(QStringLiteral("idtoken"), QStringLiteral("token-2")),
                 kestrum::api::CredentialVaultError);
    EXPECT_EQ(CredentialFileVault(path).readNow(QStringLiteral("idtoken")),
              QStringLiteral("token-1"));
}

TEST(CredentialFileVault, TightensAFileThatOthersCouldRead)
{
    testing_support::TempTree tree;
    const QString path = tree.write(QStringLiteral("credentials.json"), R"({"idtoken":"t"})");
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                    QFileDevice::ReadGroup | QFileDevice::ReadOther);

    EXPECT_EQ(CredentialFileVault(path).readNow(QStringLiteral("idtoken")), QStringLiteral("t"));
    EXPECT_EQ(QFileInfo(path).permissions() & kGroupOrOther, QFileDevice::Permissions());
}

TEST(CredentialFileVault, TreatsAnUnreadableFileAsEmptyAndReplacesItOnWrite)
{
    struct Case
    {
        const char *name;
        QByteArray content;
    };
    const Case cases[] = {
        {"not JSON", "\x01\x02garbage"},
        {"a JSON list", "[1,2]"},
        {"empty", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempTree tree;
        const QString path = tree.write(QStringLiteral("credentials.json"), c.content);
        CredentialFileVault vault(path);
        EXPECT_EQ(vault.readNow(QStringLiteral("idtoken")), std::nullopt);
        vault.writeNow(QStringLiteral("idtoken"), QStringLiteral("t2"));
        EXPECT_EQ(vault.readNow(QStringLiteral("idtoken")), QStringLiteral("t2"));
    }
}

} // namespace
