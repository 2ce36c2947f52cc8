#include "halvane/datasets/sequences/view/providers/sequence_viewer_part_box.h"

namespace halvane::sequences {

SequenceViewerPartBox::~SequenceViewerPartBox()
{
    if (m_drop)
        m_drop();
}

bool SequenceViewerPartBox::alive() const
{
    return !m_guarded || !m_guard.isNull();
}

} // namespace halvane::sequences
