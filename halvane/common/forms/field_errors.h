#pragma once

#include <QString>

namespace halvane {

// The errors that the app's form validators attach to their fields. Compared by identity
// only; the text form is the type name, a point and the value name.
enum class StringFieldError {
    missingButRequired,
    invalidFormat,
    invalidDatasetNamePattern,
    datasetNameUnavailable,
    invalidSliceNamePattern,
    sliceNameUnavailable,
};
enum class NumberFieldError { missingButRequired, invalidFormat };
enum class FileSelectionFieldError { missingButRequired };
enum class LicenseFieldError { missingButRequired };
enum class DatasetVisibilityFieldError { missingButRequired };

[[nodiscard]] QString fieldErrorText(StringFieldError error);
[[nodiscard]] QString fieldErrorText(NumberFieldError error);
[[nodiscard]] QString fieldErrorText(FileSelectionFieldError error);
[[nodiscard]] QString fieldErrorText(LicenseFieldError error);
[[nodiscard]] QString fieldErrorText(DatasetVisibilityFieldError error);

} // namespace halvane
