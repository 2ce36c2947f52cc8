#pragma once

namespace halvane::i18n {

// Whether a catalogue load has completed in this process (the current catalogue exists).
[[nodiscard]] bool hasCurrentCatalogue();
void markCatalogueLoaded();
void resetCurrentCatalogue();

} // namespace halvane::i18n
