#pragma once

#include <QString>

#include <optional>

namespace halvane::sequences {

class SequenceViewerState;

// Creates the viewer's 3D components and loaders once, on the first build. Later calls do
// nothing. A failing step releases what the creation had made and gives the text to show in
// place of the viewer (sanitized); the creation is not retried.
[[nodiscard]] std::optional<QString>
initializeSequenceViewerComponentsIfNeeded(SequenceViewerState &state, bool userSignedIn);

} // namespace halvane::sequences
