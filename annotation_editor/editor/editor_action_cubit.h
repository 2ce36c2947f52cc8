#pragma once

#include "kestrum_core/state/cubit.h"

#include <QString>

namespace annotation_editor {

class EditorCubit;

// What the editor keeps of one editor action (submit and the like): its key and whether it
// can be used now.
struct EditorActionCubitState
{
    QString actionKey;
    bool isAvailable = false;
    bool operator==(const EditorActionCubitState &) const = default;
};

// An editor action the editor follows and triggers; it is closed by whoever created it.
class EditorActionCubit : public kestrum::core::Cubit<EditorActionCubitState>
{
public:
    using Cubit::Cubit;

    virtual void bindTo(EditorCubit &editor) = 0;
    virtual void onTriggered() = 0;
};

} // namespace annotation_editor
