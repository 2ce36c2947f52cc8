#include "halvane/datasets/sequences/view/windows/sequence_3d_space_view.h"

#include "halvane/datasets/sequences/cubit/sequence_details_page_mode_cubit.h"

namespace halvane::sequences {

Sequence3dSpaceView::Sequence3dSpaceView(DatasetSequenceDetailPageMode initialMode,
                                         SequenceDetailsPageModeCubit *pageMode,
                                         ModeViewBuilder build, QWidget *parent)
    : QWidget(parent), m_build(std::move(build)),
      m_mode(pageMode ? pageMode->state().currentMode : initialMode)
{
    setObjectName(QStringLiteral("hv-datasets-sequences-3d-space"));
    if (pageMode) {
        pageMode->listen(this, [this](const SequenceDetailsPageModeCubitState &state) {
            if (state.currentMode == m_mode)
                return;
            if (m_built)
                showMode(state.currentMode);
            else
                m_mode = state.currentMode;
        });
    }
}

Sequence3dSpaceView::~Sequence3dSpaceView()
{
    // The screen reports its editor holder's disposal to what the builder holds: it goes
    // while the builder is still there.
    delete m_view;
}

void Sequence3dSpaceView::rebuild()
{
    if (m_built)
        showMode(m_mode);
}

void Sequence3dSpaceView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The views read what the page provides above them: made once the view lies in the page.
    if (!m_built) {
        m_built = true;
        showMode(m_mode);
    }
}

void Sequence3dSpaceView::showMode(DatasetSequenceDetailPageMode mode)
{
    m_mode = mode;
    // The old screen goes first: its editor holder is released before the next one exists.
    delete m_view;
    m_view = m_build ? m_build(mode, this) : nullptr;
    if (m_view) {
        m_view->setGeometry(rect());
        m_view->show();
    }
    Q_EMIT modeViewChanged(m_view);
}

void Sequence3dSpaceView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_view)
        m_view->setGeometry(rect());
}

} // namespace halvane::sequences
