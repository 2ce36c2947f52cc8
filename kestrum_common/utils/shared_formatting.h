#pragma once

#include <QDateTime>
#include <QRegularExpression>
#include <QString>
#include <QUuid>
#include <QVariant>

#include <chrono>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

namespace kestrum::common {

inline constexpr std::int64_t maxCrossPlatformInt = 4294967296LL;

// Decimal text padded with "0" to at least two characters.
[[nodiscard]] QString twoDigitsString(std::int64_t value);
// "hh:mm:ss" when there are whole hours, else "mm:ss".
[[nodiscard]] QString formatDuration(std::chrono::milliseconds duration);
[[nodiscard]] QString formatMoney(const std::optional<QString> &currencySymbol,
                                  const QString &amount);
// First 6 characters of the text form (a UUID in lower-case canonical form).
[[nodiscard]] QString uidShort(const QString &text);
[[nodiscard]] QString uidShort(const QUuid &uuid);
[[nodiscard]] QString truncateEnd(const QString &text, int maxLength, bool periodsAtEnd = false,
                                  bool showPeriods = true);

class FormatException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Doubles and integers as they are; texts parsed as decimal numbers; anything else fails with
// "Cannot parse `<value>` to double".
[[nodiscard]] double parseToDouble(const QVariant &value);

[[nodiscard]] const QRegularExpression &emailRe();
[[nodiscard]] bool isValidEmail(const QString &address);

// Inserts the value between each two elements in place: n elements become 2n - 1.
template <typename T> void insertValueBetweenElements(std::vector<T> &list, const T &value)
{
    for (std::size_t i = 1; i < list.size(); i += 2) {
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(i), value);
    }
}

// Local midnight of the next calendar day.
[[nodiscard]] QDateTime tomorrow(const QDateTime &moment);
// Local midnight of the last Sunday (the same day on a Sunday).
[[nodiscard]] QDateTime lastSunday(const QDateTime &moment);

} // namespace kestrum::common
