#include "kestrum_common/localizations/locale.h"
#include "halvane/i18n/s.h"
#include "halvane/shell/bug_report_dialog.h"

#include "kestrum_api/extensions/swagger.h"
#include "testing/http_test_server.h"
#include "testing/test_helpers.h"

#include <nlohmann/json.hpp>

#include <QLabel>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using halvane::BugReportDialog;
using testing_support::HttpRequest;
using testing_support::HttpResponse;
using testing_support::waitUntil;

class BugReportDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        halvane::S::load(kestrum::common::Locale{QStringLiteral("en")});
        service.setHandler([this](const HttpRequest &request) {
            const QMutexLocker lock(&mutex);
            received.append(request);
            return answer;
        });
        dialog = std::make_unique<BugReportDialog>(*swagger);
        dialog->show();
    }

    QPushButton *button(const char *key) const
    {
        return dialog->findChild<QPushButton *>(QString::fromLatin1(key));
    }
    void type(const QString &text)
    {
        dialog->findChild<QPlainTextEdit *>(QStringLiteral("hv-routing-bug-report-text-field"))
            ->setPlainText(text);
    }

    testing_support::HttpTestServer service;
    QNetworkAccessManager network;
    std::unique_ptr<kestrum::api::Swagger> swagger =
        kestrum::api::Swagger::create(network, QUrl(service.baseUrl()), {});
    HttpResponse answer = HttpResponse::json(200, R"({"ai_response":"Thanks"})");
    // Written by the server's thread.
    QMutex mutex;
    QList<HttpRequest> received;
    QList<HttpRequest> requests()
    {
        const QMutexLocker lock(&mutex);
        return received;
    }
    std::unique_ptr<BugReportDialog> dialog;
};

TEST_F(BugReportDialogTest, SubmitStaysDisabledForBlankTextAndSendsTheTrimmedText)
{
    auto *submit = button("hv-routing-bug-report-submit");
    EXPECT_FALSE(submit->isEnabled());
    type(QStringLiteral("  \n\t "));
    EXPECT_FALSE(submit->isEnabled());
    dialog->submit();
    EXPECT_EQ(dialog->phase(), BugReportDialog::Phase::input);

    type(QStringLiteral("  the grid flickers \n"));
    EXPECT_TRUE(submit->isEnabled());
    submit->click();
    EXPECT_EQ(dialog->phase(), BugReportDialog::Phase::loading);
    EXPECT_FALSE(submit->isVisible());
    ASSERT_TRUE(waitUntil([&] { return dialog->phase() == BugReportDialog::Phase::response; }));
    const auto sent = requests();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first().method, "POST");
    EXPECT_EQ(sent.first().path, "/feedback/");
    EXPECT_TRUE(sent.first().header("Content-Type").startsWith("application/json"));
    EXPECT_EQ(nlohmann::json::parse(sent.first().body.toStdString()),
              nlohmann::json({{"prompt", "the grid flickers"}}));
    EXPECT_EQ(dialog->responseText(), QStringLiteral("Thanks"));
    EXPECT_TRUE(button("hv-routing-bug-report-done")->isVisible());
    EXPECT_EQ(dialog->height(), BugReportDialog::kResponseHeight);
}

TEST_F(BugReportDialogTest, AnswersEndInTheirPhaseAndText)
{
    const struct
    {
        const char *name;
        HttpResponse answer;
        BugReportDialog::Phase phase;
        const char *text;
    } cases[] = {
        {"no ai_response", HttpResponse::json(201, R"({"other":1})"),
         BugReportDialog::Phase::response, ""},
        {"null ai_response", HttpResponse::json(200, R"({"ai_response":null})"),
         BugReportDialog::Phase::response, ""},
        {"client error", HttpResponse::json(400, R"({"detail":"bad"})"),
         BugReportDialog::Phase::error, "Failed to submit feedback. Please try again later."},
        {"server error", HttpResponse::text(503, "down"), BugReportDialog::Phase::error,
         "Failed to submit feedback. Please try again later."},
        {"not JSON", HttpResponse::text(200, "<html>ok</html>", "text/html"),
         BugReportDialog::Phase::error, "Something went wrong. Please try again later."},
        {"JSON list", HttpResponse::json(200, R"(["a"])"), BugReportDialog::Phase::error,
         "Something went wrong. Please try again later."},
        {"number answer", HttpResponse::json(200, R"({"ai_response":3})"),
         BugReportDialog::Phase::error, "Something went wrong. Please try again later."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        {
            const QMutexLocker lock(&mutex);
            answer = c.answer;
        }
        dialog = std::make_unique<BugReportDialog>(*swagger);
        dialog->show();
        type(QStringLiteral("report"));
        dialog->submit();
        ASSERT_TRUE(waitUntil([&] { return dialog->phase() == c.phase; }));
        const QString shown =
            c.phase == BugReportDialog::Phase::error ? dialog->errorText() : dialog->responseText();
        EXPECT_EQ(shown, QString::fromUtf8(c.text));
        EXPECT_TRUE(button("hv-routing-bug-report-done")->isVisible());
        EXPECT_FALSE(button("hv-routing-bug-report-submit")->isVisible());
    }
}

TEST_F(BugReportDialogTest, ClosedDialogDropsTheLateAnswer)
{
    {
        const QMutexLocker lock(&mutex);
        answer.delayMs = 200;
    }
    type(QStringLiteral("report"));
    dialog->submit();
    dialog->reject();
    ASSERT_TRUE(waitUntil([&] { return requests().size() == 1; }));
    // Long enough for the delayed answer to arrive.
    waitUntil([] { return false; }, 400);
    EXPECT_EQ(dialog->phase(), BugReportDialog::Phase::loading);
}

} // namespace
