#pragma once

#include <QString>

#include <functional>

class QVBoxLayout;
class QWidget;

namespace halvane::sequences {

// The 48 px close button at the top right of the viewer's popups: they ignore taps outside
// them, so whatever they show can be closed from here. `close` may be empty.
[[nodiscard]] QWidget *createSequencePopupCloseButton(const QString &objectName,
                                                      std::function<void()> close, QWidget *parent);

// Lays the popup out as its close button over a body that takes the rest of the room, and
// returns the body's layout, which the popup fills and empties as its frame changes.
[[nodiscard]] QVBoxLayout *createSequencePopupColumn(QWidget &popup, const QString &closeName,
                                                     std::function<void()> close);

// Takes every item out of the popup body; its widgets are hidden at once and deleted later, as
// the popup may be emptied from inside one of their handlers.
void clearSequencePopupBody(QVBoxLayout &body);

} // namespace halvane::sequences
