#pragma once

#include <QString>

namespace kestrum::common {
struct CuboidsLoaderState;
struct LabelsLoaderState;
} // namespace kestrum::common

namespace halvane::sequences {

struct SequenceAnnotationsLoaderCubitState;

// What the annotation data gate shows, in this order of precedence: an error beats waiting.
enum class AnnotationDataGateViewState { loading, error, ready };

// The gate's view from the loaders' states. Without a cuboids loader state the gate does not
// wait for cuboids; with one it waits only while the sequence has stored cuboid results and no
// cuboid has arrived with incomplete sensor data.
[[nodiscard]] AnnotationDataGateViewState
annotationDataGateViewState(const SequenceAnnotationsLoaderCubitState &annotations,
                            const kestrum::common::LabelsLoaderState &labels,
                            const kestrum::common::CuboidsLoaderState *cuboids);

// The text of the first error that applies, passed through the error sanitizer so that no raw
// exception text or storage link reaches the screen.
[[nodiscard]] QString
annotationDataGateErrorMessage(const SequenceAnnotationsLoaderCubitState &annotations,
                               const kestrum::common::LabelsLoaderState &labels);

// "1 network error (CORS)", "3 network errors (CORS)"; empty for 0 or fewer.
[[nodiscard]] QString loadingNetworkErrorText(int networkErrorCount);

} // namespace halvane::sequences
