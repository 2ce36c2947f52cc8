#pragma once

#include "kestrum_api/extensions/swagger.h"
#include "kestrum_core/time/clock.h"
#include "testing/http_test_server.h"
#include "testing/task_runner.h"
#include "testing/test_helpers.h"

#include <QNetworkAccessManager>

#include <gtest/gtest.h>

#include <memory>

namespace svc_test {

// The service as a real HTTP server behind a real API client, and a manual clock.
class ServiceFixture : public ::testing::Test
{
protected:
    testing_support::TempTree temp;
    testing_support::HttpTestServer service;
    QNetworkAccessManager network;
    std::unique_ptr<kestrum::api::Swagger> swagger =
        kestrum::api::Swagger::create(network, QUrl(service.baseUrl()), {});
    kestrum::core::ManualClock clock;

    QString prefsPath() const { return temp.filePath(QStringLiteral("prefs.ini")); }

    static testing_support::HttpResponse timeAnswer(qint64 serverMs, int delayMs = 0)
    {
        auto response = testing_support::HttpResponse::json(
            200, QByteArray("{\"server_unix_ms\":") + QByteArray::number(serverMs) +
                     ",\"iso_time\":\"2026-01-01T00:00:00Z\"}");
        response.delayMs = delayMs;
        return response;
    }
};

} // namespace svc_test
