#pragma once

#include "halvane/datasets/sequences/view/right_panel/editor_right_toolbar_tabs.h"

#include "kestrum_api/models/user.h"

#include <QWidget>

#include <functional>

namespace kestrum::core {
class StateHolder;
}
namespace halvane {
class RightToolbarVerticalTabs;
}

namespace halvane::sequences {

class SequenceDetailsPageModeCubit;
class SequenceMetricsCubit;

struct EditorRightToolbarInputs
{
    RightPanelSelectedViewCubit *selectedView = nullptr;
    halvane::RightPanelCubit *panel = nullptr;
    SequenceMetricsCubit *metrics = nullptr;
    SequenceDetailsPageModeCubit *pageMode = nullptr;
    EditorRightToolbarFlags flags;
    // The signed-in user (none: the toolbar shows nothing) and the holder of its changes.
    std::function<std::optional<kestrum::api::User>()> currentUser;
    kestrum::core::StateHolder *userChanges = nullptr;
};

// The sequence viewer's right toolbar: a vertical tab strip that picks the right panel's view
// and opens or closes the panel. A tab is selected while the panel is open on its view.
class EditorRightToolbar final : public QWidget
{
    Q_OBJECT

public:
    explicit EditorRightToolbar(EditorRightToolbarInputs inputs, QWidget *parent = nullptr);

    [[nodiscard]] halvane::RightToolbarVerticalTabs *tabs() const { return m_tabs; }

private:
    void refresh();

    EditorRightToolbarInputs m_inputs;
    halvane::RightToolbarVerticalTabs *m_tabs = nullptr;
};

} // namespace halvane::sequences
