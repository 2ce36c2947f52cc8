#include "halvane/tests/app_root_fixture.h"

#include "halvane/common/query_params/legacy_hv_hash_decoder.h"
#include "halvane/common/utils/duration_text.h"
#include "halvane/datasets/sequences/repository/owner_sequence_repository.h"
#include "halvane/routing/profile_path.h"

#include "kestrum_common/localizations/common_s.h"
#include "kestrum_core/settings/settings.h"
#include "testing/task_runner.h"

#include <QCryptographicHash>

#include <openssl/evp.h>

#include <chrono>
#include <memory>

namespace {

using namespace app_root_testing;
using namespace std::chrono_literals;

// A legacy profile handle as older addresses carried it: "hv@" and the URL-safe base64 of a
// 16-byte IV followed by the AES-256-CBC cipher text of the handle, keyed by SHA-256 of the
// secret.
QString encodeLegacyHandle(const QString &handle, const QString &secret)
{
    const QByteArray key = QCryptographicHash::hash(secret.toUtf8(), QCryptographicHash::Sha256);
    const QByteArray iv("0123456789abcdef");
    const QByteArray plain = handle.toUtf8();
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                            EVP_CIPHER_CTX_free);
    QByteArray cipher(plain.size() + 32, Qt::Uninitialized);
    int written = 0;
    int last = 0;
    const bool encrypted =
        EVP_EncryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr,
                           reinterpret_cast<const unsigned char *>(key.constData()),
                           reinterpret_cast<const unsigned char *>(iv.constData())) == 1 &&
        EVP_EncryptUpdate(context.get(), reinterpret_cast<unsigned char *>(cipher.data()), &written,
                          reinterpret_cast<const unsigned char *>(plain.constData()),
                          static_cast<int>(plain.size())) == 1 &&
        EVP_EncryptFinal_ex(context.get(),
                            reinterpret_cast<unsigned char *>(cipher.data()) + written, &last) == 1;
    EXPECT_TRUE(encrypted);
    cipher.resize(written + last);
    return QStringLiteral("hv@") +
           QString::fromLatin1(
               (iv + cipher)
                   .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

class AppRootProvidedServicesTest : public AppRootFrameTest
{
protected:
    halvane::RoutePathPtr topPath() const
    {
        const auto *known = std::get_if<CurrentRouteKnown>(&root->get<CurrentRouteBloc>().state());
        return known ? known->currentPath() : nullptr;
    }
};

TEST_F(AppRootProvidedServicesTest, LegacyProfileLinkOpensTheProfileItNames)
{
    const QString secret = kestrum::core::Settings::hvUsernameObfuscationKey().trimmed();
    if (secret.isEmpty())
        GTEST_SKIP() << "this deployment has no user-name obfuscation key";
    start(true);
    ASSERT_NE(root->find<halvane::LegacyHvHashDecoder>(), nullptr);

    const QString legacy = encodeLegacyHandle(QStringLiteral("jane.doe"), secret);
    request(QStringLiteral("/@") + legacy);
    ASSERT_TRUE(waitUntil([&] {
        const auto top = topPath();
        return top && top->className() != QStringLiteral("HomePath");
    })) << currentAddress().toStdString();
    const auto top = topPath();
    ASSERT_EQ(top->className(), QStringLiteral("ProfilePath"));
    const auto &profile = static_cast<const halvane::ProfilePath &>(*top);
    EXPECT_EQ(profile.handle(), QStringLiteral("jane.doe"));
    EXPECT_EQ(profile.legacyHandle(), legacy);
    // The address keeps the form it came in.
    EXPECT_EQ(currentAddress(), QStringLiteral("/@") + legacy);

    // A handle made with another key names nothing.
    const QString foreign = encodeLegacyHandle(QStringLiteral("jane.doe"), QStringLiteral("other"));
    request(QStringLiteral("/@") + foreign);
    ASSERT_TRUE(waitUntil([&] {
        const auto now = topPath();
        return now && now->className() == QStringLiteral("UnknownPath");
    })) << currentAddress().toStdString();
}

TEST_F(AppRootProvidedServicesTest, SharedTextsAreTheCataloguesBelowTheAppView)
{
    start(true);
    QWidget *page = view->routedContent();
    ASSERT_NE(page, nullptr);
    const auto texts = kestrum::common::CommonS::of(page);
    EXPECT_EQ(texts.get(), root->find<kestrum::common::CommonS>());
    // The shared duration forms read their units from it.
    EXPECT_EQ(halvane::formatDurationText(page, 3'725'000ms), QStringLiteral("1h 2m 5s"));
    EXPECT_EQ(halvane::formatCatalogueDurationText(page, 3'250ms, 2), QStringLiteral("03.25s"));
    EXPECT_EQ(texts->common_errors_retry(page), QStringLiteral("Something went wrong. Try again"));
}

TEST_F(AppRootProvidedServicesTest, OwnerSequenceBoardIsReadFromTheRootsService)
{
    service.route("GET", "/datasets/ann/sequences/kanban/",
                  HttpResponse::json(200, R"([{"uid":"7d0b4c64-3c8b-4fd6-9a6e-0e8a3a9a1f01",)"
                                          R"("key":"seq-1","status":"backlog",)"
                                          R"("dataset":{"slug":"cars","name":"Cars"}}])"));
    start(true);
    auto *board = root->find<halvane::sequences::OwnerSequenceRepository>();
    ASSERT_NE(board, nullptr);
    const auto entries =
        testing_support::runTask(board->listAllSequencesForKanban(QStringLiteral("ann")));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].sequenceMeta.key, QStringLiteral("seq-1"));
    EXPECT_EQ(entries[0].datasetName, QStringLiteral("Cars"));
    EXPECT_EQ(entries[0].sequenceMeta.status, kestrum::common::SequenceStatus::backlog);
}

} // namespace
