#include "halvane/datasets/sequences/models/sequence_known_label.h"

namespace halvane::sequences {

SequenceKnownLabel SequenceKnownLabel::unlabeled()
{
    return {kUnlabeledCode, QStringLiteral("Unlabeled"),
            0xCDCDCDCDu,    QStringLiteral("lightCircle"),
            std::nullopt,   false,
            false};
}

SequenceKnownLabel SequenceKnownLabel::unknown()
{
    return {kUnknownCode, QStringLiteral("Unknown"),
            0x80808080u,  QStringLiteral("solidQuestion"),
            std::nullopt, false,
            false};
}

} // namespace halvane::sequences
