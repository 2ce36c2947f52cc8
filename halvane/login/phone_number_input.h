#pragma once

#include <QString>
#include <QWidget>

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;

namespace halvane::login {

// One country of the phone input: two-letter code and dial code (digits, no "+").
struct PhoneCountry
{
    QString code;
    QString dialCode;
    bool operator==(const PhoneCountry &) const = default;
};

// The countries the phone-number library knows, sorted by code.
[[nodiscard]] const std::vector<PhoneCountry> &phoneCountries();
[[nodiscard]] QString dialCodeOf(const QString &countryCode);
// Whether the national number's length is one the country's numbers can have.
[[nodiscard]] bool isPossiblePhoneNumber(const QString &nationalNumber, const QString &countryCode);

// A country picker beside a national-number field. Reports every change; shows "Invalid
// Mobile Number" under the field once the user has typed a number the country cannot have.
class PhoneNumberInput final : public QWidget
{
    Q_OBJECT
public:
    PhoneNumberInput(const QString &countryCode, const QString &number, QWidget *parent = nullptr);

    [[nodiscard]] QString countryCode() const;
    [[nodiscard]] QString number() const;

Q_SIGNALS:
    void numberChanged(const QString &nationalNumber, const QString &countryCode);
    void countryChanged(const QString &countryCode, const QString &dialCode);

private:
    void updateCheck();

    QComboBox *m_country = nullptr;
    QLineEdit *m_number = nullptr;
    QLabel *m_invalid = nullptr;
    bool m_typed = false;
};

} // namespace halvane::login
