#include "testing/local_service_process.h"
#include "testing/test_helpers.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <gtest/gtest.h>

using testing_support::LocalServiceProcess;

namespace {

// The status of a GET, or 0 when nothing answered.
int localServiceStatusOf(QNetworkAccessManager &network, const QUrl &url)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(5000);
    QNetworkReply *reply = network.get(request);
    testing_support::waitUntil([reply] { return reply->isFinished(); }, 10000);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reply->deleteLater();
    return status;
}

} // namespace

TEST(LocalServiceProcess, StartsOnFreeLoopbackPortsAndStopsWithTheFixture)
{
    QNetworkAccessManager network;
    QUrl maintenance;
    {
        LocalServiceProcess service;
        ASSERT_TRUE(service.start()) << service.errorText().toStdString();
        EXPECT_EQ(service.serviceUrl().host(), QStringLiteral("127.0.0.1"));
        EXPECT_TRUE(service.identityDomain().startsWith(QStringLiteral("127.0.0.1:")));
        EXPECT_TRUE(service.sampleAddress().startsWith(QStringLiteral("/@local/")));
        maintenance = service.serviceUrl().resolved(QUrl(QStringLiteral("maintenance-status/")));
        EXPECT_EQ(localServiceStatusOf(network, maintenance), 200);
        EXPECT_EQ(localServiceStatusOf(network, service.serviceUrl().resolved(
                                                    QUrl(QStringLiteral("no/such/path/")))),
                  404);
    }
    // The fixture's end killed the process: nothing listens on its port any more.
    network.clearConnectionCache();
    EXPECT_EQ(localServiceStatusOf(network, maintenance), 0);
}

TEST(LocalServiceProcess, FailsWithAnErrorTextWithoutAnInterpreter)
{
    LocalServiceProcess::Options options;
    options.python = QStringLiteral("/nonexistent/python3");
    LocalServiceProcess service(options);
    EXPECT_FALSE(service.start());
    EXPECT_TRUE(service.errorText().contains(QStringLiteral("/nonexistent/python3")))
        << service.errorText().toStdString();
    EXPECT_FALSE(service.isRunning());
}
