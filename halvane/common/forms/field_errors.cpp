#include "halvane/common/forms/field_errors.h"

namespace halvane {

QString fieldErrorText(StringFieldError error)
{
    switch (error) {
    case StringFieldError::missingButRequired:
        return QStringLiteral("StringFieldError.missingButRequired");
    case StringFieldError::invalidFormat:
        return QStringLiteral("StringFieldError.invalidFormat");
    case StringFieldError::invalidDatasetNamePattern:
        return QStringLiteral("StringFieldError.invalidDatasetNamePattern");
    case StringFieldError::datasetNameUnavailable:
        return QStringLiteral("StringFieldError.datasetNameUnavailable");
    case StringFieldError::invalidSliceNamePattern:
        return QStringLiteral("StringFieldError.invalidSliceNamePattern");
    case StringFieldError::sliceNameUnavailable:
        return QStringLiteral("StringFieldError.sliceNameUnavailable");
    }
    return {};
}

QString fieldErrorText(NumberFieldError error)
{
    return error == NumberFieldError::missingButRequired
               ? QStringLiteral("NumberFieldError.missingButRequired")
               : QStringLiteral("NumberFieldError.invalidFormat");
}

QString fieldErrorText(FileSelectionFieldError)
{
    return QStringLiteral("FileSelectionFieldError.missingButRequired");
}

QString fieldErrorText(LicenseFieldError)
{
    return QStringLiteral("LicenseFieldError.missingButRequired");
}

QString fieldErrorText(DatasetVisibilityFieldError)
{
    return QStringLiteral("DatasetVisibilityFieldError.missingButRequired");
}

} // namespace halvane
