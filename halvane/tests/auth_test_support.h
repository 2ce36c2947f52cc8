#pragma once

#include "halvane/authentication/authentication_repository.h"
#include "halvane/users/current_user_repository.h"

#include "kestrum_api/credentials/api_token_manager.h"
#include "kestrum_api/credentials/credential_file_vault.h"
#include "kestrum_api/credentials/credential_store.h"
#include "kestrum_api/extensions/api_client.h"
#include "kestrum_api/extensions/swagger.h"
#include "kestrum_core/preferences/preferences_store.h"
#include "testing/http_test_server.h"
#include "testing/task_runner.h"
#include "testing/test_helpers.h"

#include <QTest>
#include <QWidget>

#include <QNetworkAccessManager>

#include <gtest/gtest.h>

#include <memory>

namespace auth_test {

// The service as a real HTTP server, a real credential store in a temporary folder, and the
// repositories of the signed-in state on top.
class AuthFixture : public ::testing::Test
{
protected:
    testing_support::TempTree temp;
    testing_support::HttpTestServer service;
    QNetworkAccessManager network;
    kestrum::core::PreferencesStore preferences{temp.filePath(QStringLiteral("prefs.ini"))};
    kestrum::api::CredentialStore credentials{nullptr,
                                              std::make_unique<kestrum::api::CredentialFileVault>(
                                                  temp.filePath(QStringLiteral("vault")))};
    kestrum::api::ApiTokenManager tokens{preferences, credentials};
    std::unique_ptr<kestrum::api::Swagger> swagger =
        kestrum::api::Swagger::create(network, QUrl(service.baseUrl()), {});
    std::unique_ptr<kestrum::api::Swagger> unauthenticatedApi =
        kestrum::api::ApiClient::createUnauthenticated(network, QUrl(service.baseUrl()));
    halvane::users::CurrentUserRepository currentUser{*swagger};

    std::optional<kestrum::api::KestrumAuthToken> storedToken()
    {
        return testing_support::runTask(tokens.getAuthToken());
    }
};

// The child widget of a form with the given element key, or null.
template <typename T> T *findChildNamed(const QWidget *root, const char *name)
{
    return root->findChild<T *>(QString::fromLatin1(name));
}

inline void clickButton(QWidget *button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

} // namespace auth_test
