#pragma once

#include <QString>
#include <QVariant>

#include <span>

namespace halvane::i18n {

// The lookups behind the accessors of S. Each takes the key id and the arguments' text
// forms in accessor order, and answers the current locale's message or the English one.

[[nodiscard]] QString lookupFixed(int keyId);
[[nodiscard]] QString lookupText(int keyId, std::span<const QString> args);
// The count is the first argument; its text form is args[0].
[[nodiscard]] QString lookupPlural(int keyId, qint64 count, std::span<const QString> args);
// args[0] is the choice. Throws std::invalid_argument "The 'other' case must be specified"
// when neither the choice nor "other" has a case.
[[nodiscard]] QString lookupSelect(int keyId, std::span<const QString> args);

// Inserts the arguments into a template: each {name} that names an argument is replaced by
// that argument's text; anything else, inserted texts included, stays as it is.
[[nodiscard]] QString fillTemplate(const char *utf8Template, const char *const *argNames,
                                   int argCount, std::span<const QString> args);

// Text forms of arguments: a real number in its shortest round-trip decimal form with a
// fractional part ("1.0", "0.5"); any other value by QVariant's text, "null" when absent.
[[nodiscard]] QString doubleTextForm(double value);
[[nodiscard]] QString anyTextForm(const QVariant &value);

// Values that a template takes from the deployment rather than from the caller.
// "serviceDomain": the host (and port) of the service's web address, without a scheme.
[[nodiscard]] QString implicitArgument(const QString &name);

} // namespace halvane::i18n
