#include "halvane/datasets/sequences/view/widgets/sequence_viewer_widget.h"

#include "halvane/datasets/sequences/cubit/lidar_sequence_data_loader_cubit.h"
#include "halvane/datasets/sequences/view/providers/sequence_viewer_part_box.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_body.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_component_creation.h"

#include <QVBoxLayout>

namespace halvane::sequences {

SequenceViewerWidget::SequenceViewerWidget(std::shared_ptr<const SequenceDetail> sequence,
                                           SequenceViewerConfiguration configuration,
                                           Options options, QWidget *parent)
    : QWidget(parent), m_options(std::move(options))
{
    setObjectName(QStringLiteral("hv-datasets-sequences-viewer"));
    m_parts = std::make_unique<SequenceViewerServiceParts>(m_options.services);
    auto environment = m_options.environment;
    environment.parts = m_parts.get();
    m_state = std::make_unique<SequenceViewerState>(std::move(sequence), std::move(configuration),
                                                    std::move(environment));
    m_created =
        std::make_unique<SequenceViewerCreatedHolders>(*m_state, m_options.relatedAnnotations);

    auto frameDataServices = m_options.frameData;
    if (!frameDataServices.relatedAnnotations)
        frameDataServices.relatedAnnotations = m_created->relatedAnnotations.get();
    if (!frameDataServices.pageMode) {
        const auto mode = m_state->environment().pageMode;
        frameDataServices.pageMode = [mode] { return mode; };
    }
    m_frameData =
        new SequenceViewerFrameData(*m_state, &m_parts->scene(), *this, frameDataServices);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_body = new SequenceViewerBody(
        LidarSequenceDataLoaderState{},
        [this](QWidget *bodyParent) -> QWidget * {
            if (m_options.windowLayout)
                return m_options.windowLayout(*this, bodyParent);
            auto *empty = new QWidget(bodyParent);
            empty->setObjectName(QStringLiteral("hv-datasets-sequences-window-layout"));
            return empty;
        },
        this);
    layout->addWidget(m_body);
}

SequenceViewerWidget::~SequenceViewerWidget()
{
    m_state->release();
}

SequenceViewerContext SequenceViewerWidget::context() const
{
    return SequenceViewerContext::make(*m_state, *m_created, m_state->environment().pageMode);
}

void SequenceViewerWidget::createComponentsIfNeeded()
{
    if (m_state->initialComponentsInitializationDone || m_state->released())
        return;
    const auto &user = m_state->environment().user;
    if (const auto error = initializeSequenceViewerComponentsIfNeeded(*m_state, user.signedIn)) {
        m_body->showCreationError(*error, user.staff);
        return;
    }
    auto *loader = sequenceViewerPart<LidarSequenceDataLoaderCubit>(
        m_state->dataLoaders.lidarSequenceDataLoaderCubit);
    if (!loader)
        return;
    m_frameData->follow();
    m_body->setLoaderState(loader->state());
    loader->listen(m_body, [body = m_body](const LidarSequenceDataLoaderState &loaderState) {
        body->setLoaderState(loaderState);
    });
}

void SequenceViewerWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    createComponentsIfNeeded();
}

} // namespace halvane::sequences
