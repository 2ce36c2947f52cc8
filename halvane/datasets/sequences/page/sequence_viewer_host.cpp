#include "halvane/datasets/sequences/page/sequence_viewer_host.h"

#include "halvane/datasets/sequences/cubit/lidar_sequence_data_loader_cubit.h"
#include "halvane/datasets/sequences/page/sequence_frames_overview.h"
#include "halvane/datasets/sequences/utils/sequence_viewer_performance_logger.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_body.h"

#include <QVBoxLayout>

namespace halvane::sequences {

namespace {

// Owns the frame loader of the body it shows; both end with it.
class SequenceViewerBodyHost final : public QWidget
{
public:
    SequenceViewerBodyHost(const SequenceViewerHostInputs &inputs, QWidget *parent)
        : QWidget(parent), m_perfLogger(inputs.configuration.config.perfLogEnabled)
    {
        setObjectName(QStringLiteral("hv-sequence-viewer"));
        LidarSequenceDataLoaderCubit::Options options;
        options.byteCache = inputs.frameFileCache;
        options.cacheScope = inputs.identityKey;
        options.debugRotation = inputs.configuration.config.debugRotationEnabled;
        options.frameLoadSpec = inputs.configuration.data.frameLoadSpec;
        options.layoutDefinition = inputs.configuration.data.layoutDefinition;
        options.syntheticFrameCount = inputs.configuration.config.synthFramesCount;
        m_loader = new LidarSequenceDataLoaderCubit(inputs.sequence, m_perfLogger, options, this);
        const int initialFrame = inputs.configuration.initialState.frameIndex.value_or(0);
        m_body = new SequenceViewerBody(
            m_loader->state(),
            [this, initialFrame](QWidget *host) -> QWidget * {
                m_overview = new SequenceFramesOverview(initialFrame, host);
                m_overview->setLoaderState(m_loader->state());
                return m_overview;
            },
            this);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_body);
        m_loader->listen(this, [this](const LidarSequenceDataLoaderState &state) {
            m_body->setLoaderState(state);
            if (m_overview)
                m_overview->setLoaderState(state);
        });
    }
    ~SequenceViewerBodyHost() override { m_loader->close(); }

private:
    SequenceViewerPerformanceLogger m_perfLogger;
    LidarSequenceDataLoaderCubit *m_loader = nullptr;
    SequenceViewerBody *m_body = nullptr;
    SequenceFramesOverview *m_overview = nullptr;
};

} // namespace

QWidget *createSequenceViewerBodyHost(const SequenceViewerHostInputs &inputs, QWidget *parent)
{
    if (!inputs.sequence)
        return new QWidget(parent);
    return new SequenceViewerBodyHost(inputs, parent);
}

} // namespace halvane::sequences
