#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace halvane::sequences {

// The 48 px close button at the top right of the viewer's popups: they ignore taps outside
// them, so whatever they show can be closed from here. `close` may be empty.
[[nodiscard]] QWidget *createSequencePopupCloseButton(const QString &objectName,
                                                      std::function<void()> close, QWidget *parent);

} // namespace halvane::sequences
