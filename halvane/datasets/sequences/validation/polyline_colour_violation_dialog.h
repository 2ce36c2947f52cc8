#pragma once

#include "halvane/datasets/sequences/validation/polyline_colour_validator.h"

#include <vector>

class QWidget;

namespace kestrum::ui_kit {
class KsDialogRoute;
}

namespace halvane::sequences {

// Tells the user which lanes block the submission. Not dismissed by a click outside; its one
// button "Go back" closes it, and nothing is submitted.
kestrum::ui_kit::KsDialogRoute *
showPolylineColourViolationDialog(const QWidget *context,
                                  const std::vector<PolylineValidationViolation> &violations);

} // namespace halvane::sequences
