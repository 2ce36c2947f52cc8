#pragma once

#include "halvane/common/forms/field_errors.h"

#include <QRegularExpression>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace halvane {

// A field validator (validateData in list_utilities.h runs a list of them): the error of a value
// (absent when the field is empty), or nothing when the value is acceptable.
template <typename Value, typename Error>
using FieldValidator = std::function<std::optional<Error>(const std::optional<Value> &)>;

using StringFieldValidator = FieldValidator<QString, StringFieldError>;

// An absent or empty text is missingButRequired.
[[nodiscard]] StringFieldValidator getNotEmptyStringValidator();
// An absent text, or one in which the pattern finds no match, is invalidFormat. Callers pass
// anchored patterns when the whole text must match.
[[nodiscard]] StringFieldValidator getRegexStringValidator(const QRegularExpression &pattern);

// An absent value is the error type's missingButRequired.
template <typename Value, typename Error>
[[nodiscard]] FieldValidator<Value, Error> getNotNullValueValidator()
{
    return [](const std::optional<Value> &value) -> std::optional<Error> {
        if (!value)
            return Error::missingButRequired;
        return std::nullopt;
    };
}

} // namespace halvane
