#include "halvane/datasets/sequences/view/right_panel/editor_right_toolbar.h"

#include "halvane/common/widgets/right_panel/right_panel_cubit.h"
#include "halvane/common/widgets/right_panel/right_toolbar_vertical_tabs.h"
#include "halvane/datasets/sequences/cubit/sequence_details_page_mode_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_metrics_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_view_choice_state_holders.h"

#include "kestrum_core/state/state_holder.h"

#include <QPointer>
#include <QVBoxLayout>

namespace halvane::sequences {

using kestrum::ui_kit::UIKitIcon;

namespace {

// The warning amber of the metrics and missing-crop tabs.
const QColor kRightToolbarWarningAmber = QColor::fromRgba(0xFFCB950D);

UIKitIcon rightToolbarTabIcon(const std::optional<RightPanelSelectedView> &view, bool solid)
{
    char32_t code = 0xF071; // warning
    if (view) {
        switch (*view) {
        case RightPanelSelectedView::sequenceDetails:
            code = 0xF02C;
            break;
        case RightPanelSelectedView::metadata:
            code = 0xF05A;
            break;
        case RightPanelSelectedView::issues:
            code = 0xF188;
            break;
        case RightPanelSelectedView::history:
            code = 0xF1DA;
            break;
        case RightPanelSelectedView::metrics:
            code = 0xF080;
            break;
        case RightPanelSelectedView::settings:
            code = 0xF013;
            break;
        case RightPanelSelectedView::convert3dTo2d:
            code = 0xF5CB;
            break;
        case RightPanelSelectedView::calibration:
            code = 0xF1DE;
            break;
        case RightPanelSelectedView::sequenceStatusHistory:
            code = 0xF46D;
            break;
        case RightPanelSelectedView::cocTimeline:
            code = 0xF0C1;
            break;
        case RightPanelSelectedView::practiceTaskFeedback:
            code = 0xF4AD;
            break;
        }
    }
    return solid ? UIKitIcon::solid(code) : UIKitIcon::light(code);
}

void connectRightToolbarChanges(kestrum::core::StateHolder *holder, QObject *context,
                                const std::function<void()> &slot)
{
    if (holder)
        QObject::connect(holder, &kestrum::core::StateHolder::stateChanged, context, slot);
}

} // namespace

EditorRightToolbar::EditorRightToolbar(EditorRightToolbarInputs inputs, QWidget *parent)
    : QWidget(parent), m_inputs(std::move(inputs))
{
    setObjectName(QStringLiteral("hv-datasets-sequences-right-toolbar"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_tabs = new halvane::RightToolbarVerticalTabs(nullptr, true, this);
    column->addWidget(m_tabs);
    const auto slot = [this] { refresh(); };
    connectRightToolbarChanges(m_inputs.selectedView, this, slot);
    connectRightToolbarChanges(m_inputs.panel, this, slot);
    connectRightToolbarChanges(m_inputs.metrics, this, slot);
    connectRightToolbarChanges(m_inputs.pageMode, this, slot);
    connectRightToolbarChanges(m_inputs.userChanges, this, slot);
    refresh();
}

void EditorRightToolbar::refresh()
{
    const std::optional<kestrum::api::User> user =
        m_inputs.currentUser ? m_inputs.currentUser() : std::nullopt;
    if (!user || !m_inputs.selectedView) {
        m_tabs->setTabs(nullptr);
        m_tabs->hide();
        return;
    }
    m_tabs->show();
    const auto mode = m_inputs.pageMode ? m_inputs.pageMode->state().currentMode
                                        : DatasetSequenceDetailPageMode::viewer;
    const std::optional<SequenceMetricsState> metrics =
        m_inputs.metrics ? std::optional(m_inputs.metrics->state()) : std::nullopt;
    const bool panelOpen = !m_inputs.panel || !m_inputs.panel->state().isClosed;
    const RightPanelSelectedView selected = m_inputs.selectedView->state().selectedView;

    auto list = std::make_shared<std::vector<RightToolbarTabConfig>>();
    QPointer<EditorRightToolbar> self(this);
    for (const EditorRightToolbarTab &tab :
         editorRightToolbarTabs(*user, mode, metrics, m_inputs.flags)) {
        RightToolbarTabConfig config;
        config.label = tab.label;
        config.icon = rightToolbarTabIcon(tab.view, false);
        config.selectedIcon = rightToolbarTabIcon(tab.view, true);
        if (tab.warning)
            config.color = kRightToolbarWarningAmber;
        if (tab.view) {
            config.isSelected = panelOpen && *tab.view == selected;
            config.onTap = IdentityCallback([self, view = *tab.view] {
                if (self && self->m_inputs.selectedView)
                    selectRightPanelTabOrClosePanel(*self->m_inputs.selectedView,
                                                    self->m_inputs.panel, view);
            });
        } else {
            // Not selectable: a tap only hands the strip its selection again.
            config.onTap = IdentityCallback([self] {
                if (self)
                    self->refresh();
            });
        }
        list->push_back(std::move(config));
    }
    m_tabs->setTabs(std::move(list));
}

} // namespace halvane::sequences
