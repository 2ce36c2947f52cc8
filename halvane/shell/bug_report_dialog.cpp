#include "halvane/shell/bug_report_dialog.h"

#include "halvane/frame/frame_environment.h"
#include "halvane/i18n/s.h"
#include "halvane/i18n/texts_for.h"

#include "kestrum_api/extensions/swagger.h"

#include <nlohmann/json.hpp>

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace halvane {

namespace {

const QString kFailedText = QStringLiteral("Failed to submit feedback. Please try again later.");
const QString kWrongText = QStringLiteral("Something went wrong. Please try again later.");

QFrame *divider()
{
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    return line;
}

} // namespace

BugReportDialog::BugReportDialog(kestrum::api::Swagger &swagger, QWidget *parent)
    : QDialog(parent), m_swagger(swagger)
{
    const S s = textsFor(parent ? parent : this);
    setObjectName(QStringLiteral("hv-routing-bug-report-dialog"));
    setWindowTitle(s.bugReportDialogTitle());
    setFixedSize(kWidth, kHeight);

    auto *layout = new QVBoxLayout(this);
    auto *header = new QHBoxLayout;
    auto *icon = new QLabel(QStringLiteral("\U0001F41E"));
    header->addWidget(icon);
    auto *title = new QLabel(s.bugReportDialogTitle());
    title->setObjectName(QStringLiteral("hv-routing-bug-report-title"));
    header->addWidget(title, 1);
    auto *close = new QToolButton;
    close->setObjectName(QStringLiteral("hv-routing-bug-report-close"));
    close->setText(QStringLiteral("\u2715"));
    close->setToolTip(QStringLiteral("Close"));
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    header->addWidget(close);
    layout->addLayout(header);
    layout->addWidget(divider());

    m_bodies = new QStackedWidget;
    auto *input = new QWidget;
    auto *inputLayout = new QVBoxLayout(input);
    auto *body = new QLabel(s.bugReportDialogBody());
    body->setWordWrap(true);
    inputLayout->addWidget(body);
    m_text = new QPlainTextEdit;
    m_text->setObjectName(QStringLiteral("hv-routing-bug-report-text-field"));
    m_text->setPlaceholderText(s.bugReportDialogPlaceholder());
    const int lineHeight = m_text->fontMetrics().lineSpacing();
    m_text->setFixedHeight(lineHeight * 4 + 2 * int(m_text->document()->documentMargin()) + 4);
    inputLayout->addWidget(m_text);
    inputLayout->addStretch(1);
    m_bodies->addWidget(input);

    auto *loading = new QWidget;
    auto *loadingLayout = new QVBoxLayout(loading);
    auto *spinner = new QProgressBar;
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    spinner->setFixedSize(24, 24);
    loadingLayout->addWidget(spinner, 0, Qt::AlignCenter);
    m_bodies->addWidget(loading);

    auto *responseScroll = new QScrollArea;
    responseScroll->setWidgetResizable(true);
    m_response = new QLabel;
    m_response->setObjectName(QStringLiteral("hv-routing-bug-report-response"));
    m_response->setTextFormat(Qt::PlainText); // the server's answer, shown verbatim
    m_response->setWordWrap(true);
    m_response->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_response->setTextInteractionFlags(Qt::TextSelectableByMouse);
    responseScroll->setWidget(m_response);
    m_bodies->addWidget(responseScroll);

    auto *errorBox = new QWidget;
    auto *errorLayout = new QVBoxLayout(errorBox);
    errorLayout->addStretch(1);
    auto *errorIcon = new QLabel(QStringLiteral("\u26A0"));
    errorIcon->setAlignment(Qt::AlignCenter);
    errorLayout->addWidget(errorIcon);
    m_error = new QLabel;
    m_error->setObjectName(QStringLiteral("hv-routing-bug-report-error"));
    m_error->setTextFormat(Qt::PlainText);
    m_error->setAlignment(Qt::AlignCenter);
    m_error->setWordWrap(true);
    errorLayout->addWidget(m_error);
    errorLayout->addStretch(1);
    m_bodies->addWidget(errorBox);
    layout->addWidget(m_bodies, 1);

    auto *footer = new QHBoxLayout;
    footer->addStretch(1);
    m_submit = new QPushButton(s.bugReportDialogSubmit());
    m_submit->setObjectName(QStringLiteral("hv-routing-bug-report-submit"));
    footer->addWidget(m_submit);
    m_done = new QPushButton(s.bugReportDialogDone());
    m_done->setObjectName(QStringLiteral("hv-routing-bug-report-done"));
    footer->addWidget(m_done);
    layout->addLayout(footer);

    connect(m_text, &QPlainTextEdit::textChanged, this, [this] { refreshSubmit(); });
    connect(m_submit, &QPushButton::clicked, this, [this] { submit(); });
    connect(m_done, &QPushButton::clicked, this, &QDialog::accept);
    setPhase(Phase::input);
}

BugReportDialog *BugReportDialog::show(kestrum::api::Swagger &swagger, QWidget *parent)
{
    auto *dialog = new BugReportDialog(swagger, parent ? parent->window() : nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(true);
    dialog->QDialog::show();
    return dialog;
}

void BugReportDialog::refreshSubmit()
{
    m_submit->setEnabled(!m_text->toPlainText().trimmed().isEmpty());
}

void BugReportDialog::setPhase(Phase phase)
{
    m_phase = phase;
    m_bodies->setCurrentIndex(static_cast<int>(phase));
    m_submit->setVisible(phase == Phase::input);
    m_done->setVisible(phase == Phase::response || phase == Phase::error);
    setFixedSize(kWidth, phase == Phase::response ? kResponseHeight : kHeight);
    refreshSubmit();
}

void BugReportDialog::submit()
{
    const QString prompt = m_text->toPlainText().trimmed();
    if (prompt.isEmpty() || m_phase != Phase::input)
        return;
    setPhase(Phase::loading);
    send(prompt);
}

QCoro::Task<void> BugReportDialog::send(QString prompt)
{
    QPointer<BugReportDialog> self(this);
    QString error;
    QString answer;
    try {
        kestrum::api::ApiRequest request =
            m_swagger.newRequest("POST", QStringLiteral("/feedback/"));
        kestrum::api::setHeader(request.headers, "Content-Type", "application/json");
        const nlohmann::json body = {{"prompt", prompt.toStdString()}};
        request.body = QByteArray::fromStdString(body.dump());
        auto sending = m_swagger.execute(std::move(request));
        const kestrum::api::ApiRawResponse response = co_await sending;
        if (!self || !isVisible())
            co_return;
        if (!response.isSuccessful()) {
            error = kFailedText;
        } else {
            const auto json = nlohmann::json::parse(response.body.toStdString());
            if (!json.is_object())
                throw std::runtime_error("The feedback answer is not a JSON object");
            const auto found = json.find("ai_response");
            if (found != json.end() && !found->is_null())
                answer = QString::fromStdString(found->get<std::string>());
        }
    } catch (const std::exception &) {
        error = kWrongText;
    }
    if (!self || !isVisible())
        co_return;
    if (!error.isEmpty()) {
        m_errorText = error;
        m_error->setText(error);
        setPhase(Phase::error);
        co_return;
    }
    m_responseText = answer;
    m_response->setText(answer);
    setPhase(Phase::response);
}

} // namespace halvane
