#include "halvane/login/common_enter_code_form.h"

#include "halvane/login/login_form_ui_kit.h"

#include "kestrum_common/login/otp_exceptions.h"
#include "kestrum_ui_kit/buttons/ui_kit_push_button.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace halvane::login {

namespace {

constexpr int kFieldWidth = 300;

} // namespace

CommonEnterCodeForm::CommonEnterCodeForm(Config config, QWidget *parent)
    : QWidget(parent), m_config(std::move(config))
{
    setObjectName(QStringLiteral("hv-enter-code-form"));
    setAutoFillBackground(true);
    auto *column = new QVBoxLayout(this);
    column->setSpacing(12);
    column->addWidget(LoginFormUiKit::title(QStringLiteral("Enter your code"), this));
    column->addWidget(LoginFormUiKit::subtitle(
        QStringLiteral(
            "We have sent you a code to verify your identity. Please enter the code below."),
        this));

    auto *cells = new QWidget(this);
    cells->setFixedWidth(kFieldWidth);
    auto *row = new QHBoxLayout(cells);
    row->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < kCodeLength; ++i) {
        auto *digit = new QLineEdit(cells);
        digit->setObjectName(QStringLiteral("hv-otp-digit-%1").arg(i));
        digit->setMaxLength(1);
        digit->setAlignment(Qt::AlignCenter);
        digit->setFixedHeight(48);
        digit->setInputMethodHints(Qt::ImhDigitsOnly);
        digit->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]")), digit));
        digit->installEventFilter(this);
        connect(digit, &QLineEdit::textEdited, this, [this, i] { onDigitEdited(i); });
        row->addWidget(digit);
        m_digits[static_cast<std::size_t>(i)] = digit;
    }
    column->addWidget(cells, 0, Qt::AlignHCenter);
    column->addStretch(1);
    m_error = LoginFormUiKit::errorLine(this);
    column->addWidget(m_error);

    m_actions = new QStackedWidget(this);
    auto *progress = new QProgressBar(m_actions);
    progress->setObjectName(QStringLiteral("hv-enter-code-progress"));
    progress->setRange(0, 0);
    progress->setTextVisible(false);
    progress->setMaximumHeight(6);
    auto *buttons = new QWidget(m_actions);
    auto *buttonColumn = new QVBoxLayout(buttons);
    buttonColumn->setContentsMargins(0, 0, 0, 0);
    m_resend = LoginFormUiKit::button(QString(), true, {}, buttons);
    m_resend->setObjectName(QStringLiteral("hv-enter-code-resend-button"));
    buttonColumn->addWidget(m_resend);
    auto *back = new QPushButton(QStringLiteral("Back"), buttons);
    back->setObjectName(QStringLiteral("hv-enter-code-back-button"));
    back->setFlat(true);
    connect(back, &QPushButton::clicked, this, [this] {
        // A copy: the owner may give a new configuration from inside the call.
        if (const auto goBack = m_config.onGoToPreviousStep)
            goBack();
    });
    buttonColumn->addWidget(back);
    m_actions->addWidget(buttons);
    m_actions->addWidget(progress);
    column->addWidget(m_actions);
    m_terms = LoginFormUiKit::termsOfService({}, this);
    column->addWidget(m_terms);
    render();
}

void CommonEnterCodeForm::setConfig(Config config)
{
    const bool errorAppeared = !m_config.error && config.error;
    m_config = std::move(config);
    if (errorAppeared)
        clearDigits();
    render();
}

QString CommonEnterCodeForm::errorText(const std::exception_ptr &error)
{
    if (!error)
        return {};
    try {
        std::rethrow_exception(error);
    } catch (const kestrum::common::OtpException &) {
        return QStringLiteral("Invalid code");
    } catch (...) {
        return QStringLiteral("An error occurred. Please try again.");
    }
}

QString CommonEnterCodeForm::code() const
{
    QString text;
    for (const QLineEdit *digit : m_digits)
        text += digit->text();
    return text;
}

void CommonEnterCodeForm::render()
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, m_config.backgroundColor.value_or(
                                           kestrum::ui_kit::UIKitColor::getAppCanvasColor(this)));
    setPalette(palette);
    LoginFormUiKit::setErrorLine(m_error, errorText(m_config.error));
    m_actions->setCurrentIndex(m_config.isValidating ? 1 : 0);
    LoginFormUiKit::updateButton(m_resend, m_config.resendButtonText, !m_config.canResend, [this] {
        if (const auto resend = m_config.onResendCode)
            resend();
    });
    m_terms->setVisible(m_config.showTermsOfService);
}

void CommonEnterCodeForm::onDigitEdited(int index)
{
    if (!m_digits[static_cast<std::size_t>(index)]->text().isEmpty() && index + 1 < kCodeLength)
        m_digits[static_cast<std::size_t>(index + 1)]->setFocus();
    const QString entered = code();
    if (entered.size() != kCodeLength)
        return;
    if (const auto completed = m_config.onCompleted)
        completed(entered);
}

void CommonEnterCodeForm::clearDigits()
{
    for (QLineEdit *digit : m_digits)
        digit->clear();
    m_digits.front()->setFocus();
}

bool CommonEnterCodeForm::eventFilter(QObject *watched, QEvent *event)
{
    // Backspace in an empty cell moves to the previous one.
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Backspace) {
        for (int i = 1; i < kCodeLength; ++i) {
            if (m_digits[static_cast<std::size_t>(i)] == watched &&
                m_digits[static_cast<std::size_t>(i)]->text().isEmpty()) {
                m_digits[static_cast<std::size_t>(i - 1)]->clear();
                m_digits[static_cast<std::size_t>(i - 1)]->setFocus();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace halvane::login
