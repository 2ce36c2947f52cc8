#include "halvane/login/customer_signup_form.h"

#include "halvane/authentication/authentication_repository.h"
#include "halvane/common/errors/error_sanitizer.h"
#include "halvane/i18n/s.h"
#include "halvane/i18n/texts_for.h"
#include "halvane/login/common_enter_code_form.h"
#include "halvane/login/customer_signup_service.h"
#include "halvane/login/login_form_ui_kit.h"
#include "halvane/login/signup_rules.h"
#include "halvane/login/signup_text_field.h"

#include "kestrum_api/extensions/api_http_exception.h"
#include "kestrum_api/models/public_signup.h"
#include "kestrum_api/models/signup_response.h"
#include "kestrum_common/login/otp_exceptions.h"
#include "kestrum_core/time/clock.h"
#include "kestrum_telemetry/kestrum_telemetry_logger.h"
#include "kestrum_ui_kit/buttons/ui_kit_push_button.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/icons/ui_kit_icon.h"
#include "kestrum_ui_kit/popups/ui_kit_tooltip.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace halvane::login {

using kestrum::ui_kit::PushButtonContent;
using kestrum::ui_kit::PushButtonStyle;
using kestrum::ui_kit::UIKitColor;
using kestrum::ui_kit::UIKitIcon;
using kestrum::ui_kit::UIKitPushButton;
using kestrum::ui_kit::UIKitTheme;

namespace {

constexpr char32_t kEyeGlyph = 0xF06E;
constexpr char32_t kEyeSlashGlyph = 0xF070;
constexpr char32_t kInfoGlyph = 0xF05A;
constexpr int kSuffixWidth = 96;
constexpr int kBackButtonWidth = 200;
constexpr auto kPersonalEmailRefused = "FE7QW";

QString problemMessage(const S &s, SignupDetailsProblem problem)
{
    switch (problem) {
    case SignupDetailsProblem::requiredFields:
        return s.login_signup_requiredFields();
    case SignupDetailsProblem::invalidEmail:
        return s.login_signup_invalidEmail();
    case SignupDetailsProblem::passwordTooShort:
        return s.login_signup_passwordTooShort();
    case SignupDetailsProblem::passwordNeedsLettersAndNumbers:
        return s.login_signup_passwordNeedsLettersAndNumbers();
    case SignupDetailsProblem::passwordNeedsSymbol:
        return s.login_signup_passwordNeedsSymbol();
    case SignupDetailsProblem::passwordCannotMatchEmail:
        return s.login_signup_passwordCannotMatchEmail();
    }
    return s.login_signup_requiredFields();
}

bool isPersonalEmailRefusal(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const kestrum::api::ApiHttpException &e) {
        return e.errorCode() == QString::fromLatin1(kPersonalEmailRefused);
    } catch (...) {
        return false;
    }
}

QLabel *textLine(const QString &text, const kestrum::ui_kit::TextStyle &style, QWidget *parent,
                 const char *key)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(QString::fromLatin1(key));
    label->setFont(style.font);
    label->setAlignment(Qt::AlignHCenter);
    label->setWordWrap(true);
    return label;
}

void styleButton(UIKitPushButton *button, const QString &label, const QColor &fill,
                 const QColor &text, double width, std::optional<QColor> border = std::nullopt)
{
    PushButtonStyle style;
    style.color = fill;
    style.borderColor = border;
    style.showBorder = border.has_value();
    style.height = 48;
    style.borderRadius = 4;
    style.width = width;
    button->setStyle(style);
    PushButtonContent content;
    content.text = label;
    content.color = text;
    button->setContent(content);
}

} // namespace

CustomerSignupForm::CustomerSignupForm(LoginServices services, std::function<void()> onBack,
                                       QWidget *parent)
    : QWidget(parent), m_services(std::move(services)), m_onBack(std::move(onBack))
{
    setObjectName(QStringLiteral("hv-login-signup-form"));
    if (m_services.unauthenticatedApi)
        m_service =
            std::make_shared<CustomerSignupService>(*m_services.unauthenticatedApi, m_services.api);
    m_steps = new QStackedLayout(this);
    m_steps->setContentsMargins(0, 0, 0, 0);
    m_steps->addWidget(buildDetailsStep());
    m_codeForm = new CommonEnterCodeForm({}, this);
    m_steps->addWidget(m_codeForm);
    render();
}

CustomerSignupForm::~CustomerSignupForm() = default;

QWidget *CustomerSignupForm::buildDetailsStep()
{
    const S s = textsFor(this);
    auto *step = new QWidget(this);
    auto *column = new QVBoxLayout(step);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(
        textLine(s.login_signup_title(), UIKitTheme::ksHeading2(), step, "hv-login-signup-title"));
    auto *subtitle = textLine(s.login_signup_subtitle(), UIKitTheme::ksBodyRegular(), step,
                              "hv-login-signup-subtitle");
    QPalette muted = subtitle->palette();
    muted.setColor(QPalette::WindowText, UIKitColor::getTextColorL600D400(this));
    subtitle->setPalette(muted);
    column->addWidget(subtitle);

    const auto clearError = [this] {
        m_state.error = std::monostate{};
        render();
    };
    m_details.email = new SignupTextField(QStringLiteral("hv-login-signup-email-field"),
                                          s.login_signup_email(), step);
    m_details.email->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    connect(m_details.email, &QLineEdit::textChanged, this, clearError);
    column->addWidget(m_details.email);

    m_details.password = new SignupTextField(QStringLiteral("hv-login-signup-password-field"),
                                             s.login_signup_password(), step);
    m_details.password->setSuffix(buildPasswordSuffix(), kSuffixWidth);
    connect(m_details.password, &QLineEdit::textChanged, this, clearError);
    column->addWidget(m_details.password);

    auto *names = new QHBoxLayout;
    names->setSpacing(8);
    m_details.firstName = new SignupTextField(QStringLiteral("hv-login-signup-first-name-field"),
                                              s.login_signup_firstName(), step);
    m_details.lastName = new SignupTextField(QStringLiteral("hv-login-signup-last-name-field"),
                                             s.login_signup_lastName(), step);
    names->addWidget(m_details.firstName);
    names->addWidget(m_details.lastName);
    column->addLayout(names);

    m_details.errorGap = new QWidget(step);
    m_details.errorGap->setFixedHeight(16);
    column->addWidget(m_details.errorGap);
    m_details.error = LoginFormUiKit::errorLine(step);
    m_details.error->setObjectName(QStringLiteral("hv-login-signup-error"));
    column->addWidget(m_details.error);
    m_details.coworkerLink = new QPushButton(QStringLiteral("Sign up as a coworker"), step);
    m_details.coworkerLink->setObjectName(QStringLiteral("hv-login-signup-coworker-cta"));
    m_details.coworkerLink->setFlat(true);
    QFont underlined = UIKitTheme::ksBodySmall().font;
    underlined.setUnderline(true);
    m_details.coworkerLink->setFont(underlined);
    QPalette accent = m_details.coworkerLink->palette();
    accent.setColor(QPalette::ButtonText, LoginFormUiKit::kAccent);
    m_details.coworkerLink->setPalette(accent);
    m_details.coworkerLink->hide();
    connect(m_details.coworkerLink, &QPushButton::clicked, this, [this] {
        if (m_services.openUrl && m_services.coworkerSignupPage.isValid())
            m_services.openUrl(m_services.coworkerSignupPage);
    });
    column->addWidget(m_details.coworkerLink, 0, Qt::AlignHCenter);

    m_details.send = new UIKitPushButton(step, PushButtonStyle{});
    m_details.send->setObjectName(QStringLiteral("hv-login-signup-send-button"));
    m_details.send->setMinimumHeight(48);
    m_details.send->setOnPressed([this] { sendCode(); });
    column->addWidget(m_details.send);
    m_details.back = new UIKitPushButton(step, PushButtonStyle{});
    m_details.back->setObjectName(QStringLiteral("hv-login-signup-back-button"));
    m_details.back->setFixedSize(kBackButtonWidth, 48);
    m_details.back->setOnPressed([this] {
        if (m_onBack)
            m_onBack();
    });
    column->addWidget(m_details.back, 0, Qt::AlignHCenter);
    column->addWidget(LoginFormUiKit::termsOfService(
        {s.login_tos_prefix(), s.login_tos_terms(), s.login_tos_and(), s.login_tos_privacy()},
        step));
    column->addStretch(1);
    return step;
}

QWidget *CustomerSignupForm::buildPasswordSuffix()
{
    const S s = textsFor(this);
    auto *suffix = new QWidget;
    auto *row = new QHBoxLayout(suffix);
    row->setContentsMargins(0, 0, 12, 0);
    row->setSpacing(8);
    row->addStretch(1);
    m_details.visibility = new QToolButton(suffix);
    m_details.visibility->setObjectName(
        QStringLiteral("hv-login-signup-password-visibility-toggle"));
    m_details.visibility->setAutoRaise(true);
    connect(m_details.visibility, &QToolButton::clicked, this, [this] {
        m_state.passwordVisible = !m_state.passwordVisible;
        render();
    });
    row->addWidget(m_details.visibility);
    m_details.passwordInfo = new QLabel(suffix);
    m_details.passwordInfo->setObjectName(QStringLiteral("hv-login-signup-password-info"));
    const UIKitIcon info = UIKitIcon::solid(kInfoGlyph);
    m_details.passwordInfo->setText(info.text());
    m_details.passwordInfo->setFont(info.font(16));
    kestrum::ui_kit::UIKitTooltipOptions tooltip;
    tooltip.waitDurationMs = 400;
    QString rich =
        QStringLiteral("<b>%1</b>").arg(s.login_signup_passwordRequirements().toHtmlEscaped());
    for (const QString &line :
         {s.login_signup_passwordRequirementLength(),
          s.login_signup_passwordRequirementLettersNumbers(),
          s.login_signup_passwordRequirementSymbol(), s.login_signup_passwordRequirementNotEmail()})
        rich += QStringLiteral("<br>- ") + line.toHtmlEscaped();
    tooltip.richMessage = rich;
    kestrum::ui_kit::UIKitTooltip::attach(m_details.passwordInfo, tooltip);
    row->addWidget(m_details.passwordInfo);
    return suffix;
}

QString CustomerSignupForm::normalizedEmail() const
{
    return normalizedSignupEmail(m_details.email->text());
}

void CustomerSignupForm::render()
{
    m_steps->setCurrentIndex(m_state.step == Step::details ? 0 : 1);
    renderDetails();
    renderCode();
}

void CustomerSignupForm::renderDetails()
{
    const S s = textsFor(this);
    const bool busy = m_state.busy;
    for (SignupTextField *field :
         {m_details.email, m_details.password, m_details.firstName, m_details.lastName})
        field->setEnabled(!busy);
    const QString typedEmail = m_details.email->text();
    const QString password = m_details.password->text();
    m_details.email->setHasError(signupEmailHasError(typedEmail));
    const bool passwordHasError = signupPasswordHasError(password, typedEmail);
    m_details.password->setHasError(passwordHasError);
    m_details.password->setEchoMode(m_state.passwordVisible ? QLineEdit::Normal
                                                            : QLineEdit::Password);

    const UIKitIcon eye = UIKitIcon::solid(m_state.passwordVisible ? kEyeSlashGlyph : kEyeGlyph);
    m_details.visibility->setText(eye.text());
    m_details.visibility->setFont(eye.font(16));
    m_details.visibility->setToolTip(m_state.passwordVisible ? s.login_signup_hidePassword()
                                                             : s.login_signup_showPassword());
    m_details.visibility->setEnabled(!busy);
    QPalette infoPalette = m_details.passwordInfo->palette();
    infoPalette.setColor(QPalette::WindowText, passwordHasError
                                                   ? LoginFormUiKit::kErrorRed
                                                   : UIKitColor::getTextColorL600D400(this));
    m_details.passwordInfo->setPalette(infoPalette);

    QString errorText;
    bool personalEmail = false;
    if (const auto *message = std::get_if<QString>(&m_state.error)) {
        errorText = *message;
    } else if (const auto *failure = std::get_if<std::exception_ptr>(&m_state.error)) {
        errorText = ErrorSanitizer::sanitize(*failure);
        personalEmail = isPersonalEmailRefusal(*failure);
    }
    LoginFormUiKit::setErrorLine(m_details.error, errorText);
    m_details.errorGap->setVisible(errorText.isEmpty());
    m_details.coworkerLink->setVisible(personalEmail);

    styleButton(m_details.send, busy ? s.login_signup_sendingCode() : s.login_signup_sendCode(),
                LoginFormUiKit::kAccent, Qt::white, std::numeric_limits<double>::infinity());
    m_details.send->setEnabled(!busy);
    // White in both modes; its border keeps it apart from a white panel.
    styleButton(m_details.back, s.login_signup_backToLogin(), Qt::white, Qt::black,
                kBackButtonWidth, UIKitColor::getWebBorderColor(this));
    m_details.back->setEnabled(!busy);
}

void CustomerSignupForm::renderCode()
{
    const S s = textsFor(this);
    CommonEnterCodeForm::Config code;
    if (const auto *message = std::get_if<QString>(&m_state.error))
        code.error = std::make_exception_ptr(std::runtime_error(message->toStdString()));
    else if (const auto *failure = std::get_if<std::exception_ptr>(&m_state.error))
        code.error = *failure;
    code.isValidating = m_state.busy;
    code.canResend = !m_state.busy && m_state.countdown == std::chrono::seconds(0);
    code.resendButtonText = m_state.countdown <= std::chrono::seconds(0)
                                ? s.login_signup_resendCode()
                                : s.login_signup_resendInSeconds(m_state.countdown.count());
    QPointer<CustomerSignupForm> self(this);
    code.onResendCode = [self] {
        if (self)
            self->sendCode();
    };
    code.onCompleted = [self](const QString &digits) {
        if (self)
            self->submitSignup(digits);
    };
    code.onGoToPreviousStep = [self] {
        if (!self)
            return;
        self->m_state.step = Step::details;
        self->m_state.error = std::monostate{};
        self->render();
    };
    code.showTermsOfService = false;
    m_codeForm->setConfig(std::move(code));
}

void CustomerSignupForm::sendCode()
{
    if (m_state.busy)
        return;
    if (const auto problem =
            validateSignupDetails(m_details.email->text(), m_details.password->text())) {
        m_state.error = problemMessage(textsFor(this), *problem);
        render();
        return;
    }
    m_state.busy = true;
    m_state.error = std::monostate{};
    render();
    runSend(QPointer<CustomerSignupForm>(this), m_service, normalizedEmail());
}

QCoro::Task<void> CustomerSignupForm::runSend(QPointer<CustomerSignupForm> self,
                                              std::shared_ptr<CustomerSignupService> service,
                                              QString email)
{
    std::exception_ptr failure;
    try {
        if (!service)
            throw std::logic_error("The sign-up has no network access");
        auto sending = service->sendEmailVerificationCode(email);
        co_await sending;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure) {
        self->fail(failure);
        co_return;
    }
    self->m_state.step = Step::code;
    self->m_state.busy = false;
    self->startCountdown();
    self->render();
}

void CustomerSignupForm::submitSignup(const QString &code)
{
    if (m_state.busy)
        return;
    if (code.size() != kCodeLength) {
        m_state.error = std::make_exception_ptr(kestrum::common::OtpException());
        render();
        return;
    }
    m_state.busy = true;
    m_state.error = std::monostate{};
    render();
    runSignup(QPointer<CustomerSignupForm>(this), m_service, m_services.authentication, code,
              normalizedEmail(), m_details.password->text(), m_details.firstName->text().trimmed(),
              m_details.lastName->text().trimmed());
}

QCoro::Task<void> CustomerSignupForm::runSignup(
    QPointer<CustomerSignupForm> self, std::shared_ptr<CustomerSignupService> service,
    authentication::AuthenticationRepository *authentication, QString code, QString email,
    QString password, QString firstName, QString lastName)
{
    std::exception_ptr failure;
    try {
        if (!service || !authentication)
            throw std::logic_error("The sign-up has no network access");
        auto verifying = service->verifyEmailCode(code, email);
        const QString verificationToken = co_await verifying;
        if (!self)
            co_return;
        kestrum::api::PublicSignup signup;
        signup.email = email;
        signup.password = password;
        signup.emailVerificationIdToken = verificationToken;
        signup.firstName = firstName;
        signup.lastName = lastName;
        auto creating = service->signUp(std::move(signup));
        const kestrum::api::SignupResponse created = co_await creating;
        if (!self)
            co_return;
        if (!created.user)
            throw std::runtime_error("The service answered without the new user");
        auto signingIn = authentication->completeSignupLogin(created.idToken, *created.user);
        co_await signingIn;
    } catch (...) {
        failure = std::current_exception();
    }
    // After a successful sign-up the form stays busy until the page goes away.
    if (self && failure)
        self->fail(failure);
}

void CustomerSignupForm::fail(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const kestrum::common::OtpException &) {
        // A refused code is the user's mistake, not a fault of the app.
    } catch (const kestrum::api::ApiHttpException &) {
        kestrum::telemetry::debugPrintException(error);
    } catch (...) {
        kestrum::telemetry::debugPrintAndCaptureException(error);
    }
    m_state.busy = false;
    m_state.error = std::move(error);
    render();
}

void CustomerSignupForm::startCountdown()
{
    m_state.countdown = kResendLock;
    kestrum::core::Clock &clock =
        m_services.clock ? *m_services.clock : kestrum::core::Clock::system();
    m_countdownTimer = clock.createTimer(this);
    connect(m_countdownTimer.get(), &kestrum::core::ClockTimer::timeout, this, [this] {
        if (m_state.countdown <= std::chrono::seconds(0)) {
            m_countdownTimer->stop();
            return;
        }
        m_state.countdown -= std::chrono::seconds(1);
        renderCode();
    });
    m_countdownTimer->start(std::chrono::seconds(1), false);
}

} // namespace halvane::login
