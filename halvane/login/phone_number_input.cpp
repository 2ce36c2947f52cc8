#include "halvane/login/phone_number_input.h"

#include "halvane/login/login_form_ui_kit.h"

#include <phonenumbers/phonenumber.pb.h>
#include <phonenumbers/phonenumberutil.h>

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <set>

namespace halvane::login {

namespace {

using ::i18n::phonenumbers::PhoneNumber;
using ::i18n::phonenumbers::PhoneNumberUtil;

// National numbers never reach this length; longer input is not offered to the library.
constexpr int kMaxNationalDigits = 17;

} // namespace

const std::vector<PhoneCountry> &phoneCountries()
{
    static const std::vector<PhoneCountry> countries = [] {
        std::vector<PhoneCountry> list;
        const PhoneNumberUtil &util = *PhoneNumberUtil::GetInstance();
        std::set<std::string> regions;
        util.GetSupportedRegions(&regions);
        for (const std::string &region : regions)
            list.push_back({QString::fromStdString(region),
                            QString::number(util.GetCountryCodeForRegion(region))});
        return list;
    }();
    return countries;
}

QString dialCodeOf(const QString &countryCode)
{
    for (const PhoneCountry &country : phoneCountries())
        if (country.code == countryCode)
            return country.dialCode;
    return {};
}

bool isPossiblePhoneNumber(const QString &nationalNumber, const QString &countryCode)
{
    if (nationalNumber.isEmpty() || nationalNumber.size() > kMaxNationalDigits)
        return false;
    for (const QChar c : nationalNumber)
        if (!c.isDigit() || c.unicode() > u'9')
            return false;
    const QString dialCode = dialCodeOf(countryCode);
    if (dialCode.isEmpty())
        return false;
    PhoneNumber number;
    number.set_country_code(dialCode.toInt());
    number.set_national_number(nationalNumber.toULongLong());
    if (nationalNumber.startsWith(u'0')) {
        number.set_italian_leading_zero(true);
        int zeros = 0;
        while (zeros < nationalNumber.size() && nationalNumber[zeros] == u'0')
            ++zeros;
        if (zeros > 1)
            number.set_number_of_leading_zeros(zeros);
    }
    const auto reason = PhoneNumberUtil::GetInstance()->IsPossibleNumberWithReason(number);
    return reason == PhoneNumberUtil::IS_POSSIBLE ||
           reason == PhoneNumberUtil::IS_POSSIBLE_LOCAL_ONLY;
}

PhoneNumberInput::PhoneNumberInput(const QString &countryCode, const QString &number,
                                   QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("hv-phone-input"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(QStringLiteral("Phone number"), this);
    column->addWidget(label);
    auto *row = new QHBoxLayout;
    m_country = new QComboBox(this);
    m_country->setObjectName(QStringLiteral("hv-phone-country"));
    m_country->setToolTip(QStringLiteral("Country/Region"));
    for (const PhoneCountry &country : phoneCountries())
        m_country->addItem(country.code + QStringLiteral(" +") + country.dialCode, country.code);
    m_country->setCurrentIndex(std::max(0, m_country->findData(countryCode)));
    row->addWidget(m_country);
    m_number = new QLineEdit(number, this);
    m_number->setObjectName(QStringLiteral("hv-phone-number"));
    m_number->setPlaceholderText(QStringLiteral("(555) 123-4567"));
    m_number->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    m_number->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(kMaxNationalDigits)), m_number));
    row->addWidget(m_number, 1);
    column->addLayout(row);
    m_invalid = LoginFormUiKit::errorLine(this);
    column->addWidget(m_invalid);

    connect(m_number, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_typed = true;
        updateCheck();
        Q_EMIT numberChanged(text, this->countryCode());
    });
    connect(m_country, &QComboBox::currentIndexChanged, this, [this] {
        updateCheck();
        Q_EMIT countryChanged(this->countryCode(), dialCodeOf(this->countryCode()));
    });
}

QString PhoneNumberInput::countryCode() const
{
    return m_country->currentData().toString();
}

QString PhoneNumberInput::number() const
{
    return m_number->text();
}

void PhoneNumberInput::updateCheck()
{
    const bool invalid = m_typed && !isPossiblePhoneNumber(number(), countryCode());
    LoginFormUiKit::setErrorLine(m_invalid,
                                 invalid ? QStringLiteral("Invalid Mobile Number") : QString());
}

} // namespace halvane::login
