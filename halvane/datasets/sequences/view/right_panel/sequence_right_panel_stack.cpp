#include "halvane/datasets/sequences/view/right_panel/sequence_right_panel_stack.h"

#include "halvane/datasets/sequences/cubit/sequence_view_choice_state_holders.h"

namespace halvane::sequences {

namespace {

constexpr int kRightPanelViewCount =
    static_cast<int>(RightPanelSelectedView::practiceTaskFeedback) + 1;

} // namespace

SequenceViewerRightPanelStack::SequenceViewerRightPanelStack(
    RightPanelSelectedViewCubit &selectedView, const ViewBuilder &builder, QWidget *parent)
    : QStackedWidget(parent), m_selectedView(selectedView)
{
    setObjectName(QStringLiteral("hv-datasets-sequences-right-panel-stack"));
    for (int index = 0; index < kRightPanelViewCount; ++index) {
        QWidget *page =
            builder ? builder(static_cast<RightPanelSelectedView>(index), this) : nullptr;
        addWidget(page ? page : new QWidget(this));
    }
    setCurrentIndex(static_cast<int>(m_selectedView.state().selectedView));
    connect(&m_selectedView, &kestrum::core::StateHolder::stateChanged, this,
            [this] { setCurrentIndex(static_cast<int>(m_selectedView.state().selectedView)); });
}

} // namespace halvane::sequences
