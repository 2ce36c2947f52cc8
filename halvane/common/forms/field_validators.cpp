#include "halvane/common/forms/field_validators.h"

namespace halvane {

StringFieldValidator getNotEmptyStringValidator()
{
    return [](const std::optional<QString> &value) -> std::optional<StringFieldError> {
        if (!value || value->isEmpty())
            return StringFieldError::missingButRequired;
        return std::nullopt;
    };
}

StringFieldValidator getRegexStringValidator(const QRegularExpression &pattern)
{
    return [pattern](const std::optional<QString> &value) -> std::optional<StringFieldError> {
        if (!value || !pattern.isValid() || !pattern.match(*value).hasMatch())
            return StringFieldError::invalidFormat;
        return std::nullopt;
    };
}

} // namespace halvane
