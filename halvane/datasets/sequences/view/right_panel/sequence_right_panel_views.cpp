#include "halvane/datasets/sequences/view/right_panel/sequence_right_panel_views.h"

#include "halvane/datasets/sequences/cubit/sequence_view_choice_state_holders.h"
#include "halvane/datasets/sequences/models/sequence_detail.h"
#include "halvane/datasets/sequences/page/sequence_metadata_card.h"
#include "halvane/datasets/sequences/view/popups/cuboid_mask_request_flow.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_state.h"

#include "kestrum_common/lidar/frame_selection_and_visibility_controller_cubit.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QLabel>
#include <QVBoxLayout>

namespace halvane::sequences {

using View = RightPanelSelectedView;

namespace {

QString rightPanelViewKeyName(View view)
{
    switch (view) {
    case View::sequenceDetails:
        return QStringLiteral("labels");
    case View::metadata:
        return QStringLiteral("metadata");
    case View::issues:
        return QStringLiteral("issues");
    case View::history:
        return QStringLiteral("history");
    case View::metrics:
        return QStringLiteral("metrics");
    case View::settings:
        return QStringLiteral("settings");
    case View::convert3dTo2d:
        return QStringLiteral("convert-3d-to-2d");
    case View::calibration:
        return QStringLiteral("calibration");
    case View::sequenceStatusHistory:
        return QStringLiteral("status-history");
    case View::cocTimeline:
        return QStringLiteral("coc-timeline");
    case View::practiceTaskFeedback:
        return QStringLiteral("practice-feedback");
    }
    return {};
}

QString rightPanelViewTitle(View view)
{
    switch (view) {
    case View::sequenceDetails:
        return QStringLiteral("Labels");
    case View::metadata:
        return QStringLiteral("Metadata");
    case View::issues:
        return QStringLiteral("Issues");
    case View::history:
        return QStringLiteral("SemSeg History");
    case View::metrics:
        return QStringLiteral("Metrics");
    case View::settings:
        return QStringLiteral("Settings");
    case View::convert3dTo2d:
        return QStringLiteral("Convert 3D to 2D");
    case View::calibration:
        return QStringLiteral("Calibration");
    case View::sequenceStatusHistory:
        return QStringLiteral("Sequence Status History");
    case View::cocTimeline:
        return QStringLiteral("CoC");
    case View::practiceTaskFeedback:
        return QString();
    }
    return {};
}

// Gives the page made by a content function its view's key, or a placeholder for none.
QWidget *rightPanelPageOrPlaceholder(QWidget *page, View view, QWidget *parent)
{
    if (!page)
        return sequenceRightPanelPlaceholder(view, parent);
    page->setObjectName(QStringLiteral("hv-datasets-sequences-right-panel-view-") +
                        rightPanelViewKeyName(view));
    return page;
}

} // namespace

QWidget *sequenceRightPanelPlaceholder(View view, QWidget *parent)
{
    auto *page = new QWidget(parent);
    page->setObjectName(QStringLiteral("hv-datasets-sequences-right-panel-placeholder-") +
                        rightPanelViewKeyName(view));
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(16, 16, 16, 16);
    auto *title = new QLabel(rightPanelViewTitle(view), page);
    title->setFont(kestrum::ui_kit::UIKitTheme::ksLabelMedium().font);
    column->addWidget(title);
    column->addStretch(1);
    return page;
}

SequenceRightPanelFrameView::SequenceRightPanelFrameView(
    kestrum::common::FrameSelectionAndVisibilityControllerCubit *frames, Builder builder,
    QWidget *parent)
    : QWidget(parent), m_frames(frames), m_builder(std::move(builder))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    if (m_frames)
        connect(m_frames, &kestrum::core::StateHolder::stateChanged, this, [this] { follow(); });
    follow();
}

void SequenceRightPanelFrameView::follow()
{
    std::optional<kestrum::common::LidarFrameKey> frame;
    if (m_frames) {
        if (const auto &selected = m_frames->state().selectedFrameState.frame())
            frame = selected->frameKey;
    }
    if (m_built && frame == m_frame)
        return;
    m_frame = frame;
    rebuild();
}

void SequenceRightPanelFrameView::rebuild()
{
    m_built = true;
    delete m_content.data();
    if (!m_frame || !m_builder)
        return;
    m_content = m_builder(*m_frame, this);
    if (m_content)
        layout()->addWidget(m_content);
}

SequenceRightPanelViews::SequenceRightPanelViews(SequenceRightPanelViewInputs inputs,
                                                 QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs))
{}

QWidget *SequenceRightPanelViews::build(View view, QWidget *parent)
{
    const auto &content = m_inputs.content;
    switch (view) {
    case View::sequenceDetails:
        return buildLabels(parent);
    case View::metadata: {
        if (!m_inputs.sequence)
            return sequenceRightPanelPlaceholder(view, parent);
        const auto &fields = m_inputs.sequence->fields();
        DatasetSequenceMetadata metadata;
        metadata.uid = fields.uid;
        metadata.name = fields.key;
        metadata.frameCount =
            fields.allFrames ? qint64(fields.allFrames->size()) : qint64(fields.frames.size());
        metadata.pointCount = fields.totalPoints;
        // The card keeps its own height at the top of the panel.
        auto *page = new QWidget(parent);
        auto *column = new QVBoxLayout(page);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(new DatasetSequenceMetadataDetail(metadata, page));
        column->addStretch(1);
        return rightPanelPageOrPlaceholder(page, view, parent);
    }
    case View::issues:
        return rightPanelPageOrPlaceholder(
            content.issues ? content.issues(m_inputs.issues, parent) : nullptr, view, parent);
    case View::history:
        return rightPanelPageOrPlaceholder(content.history ? content.history(parent) : nullptr,
                                           view, parent);
    case View::metrics:
        return rightPanelPageOrPlaceholder(
            content.metrics ? content.metrics(m_inputs.metrics, parent) : nullptr, view, parent);
    case View::convert3dTo2d: {
        if (!content.convert3dTo2d)
            return sequenceRightPanelPlaceholder(view, parent);
        auto *page =
            new SequenceRightPanelFrameView(m_inputs.frameSelection, content.convert3dTo2d, parent);
        return rightPanelPageOrPlaceholder(page, view, parent);
    }
    case View::calibration: {
        if (!content.calibration)
            return sequenceRightPanelPlaceholder(view, parent);
        QPointer<SequenceRightPanelViews> self(this);
        const auto tabChanged = [self](SequenceCalibrationViewTab tab) {
            if (self)
                self->m_calibrationTab = tab;
        };
        auto *page = new SequenceRightPanelFrameView(
            m_inputs.frameSelection,
            [calibration = content.calibration, holders = m_inputs.calibration,
             tabChanged](const kestrum::common::LidarFrameKey &frame, QWidget *pageParent) {
                return calibration(frame, holders, tabChanged, pageParent);
            },
            parent);
        return rightPanelPageOrPlaceholder(page, view, parent);
    }
    case View::sequenceStatusHistory:
        return rightPanelPageOrPlaceholder(
            content.statusHistory ? content.statusHistory(parent) : nullptr, view, parent);
    case View::cocTimeline:
        return rightPanelPageOrPlaceholder(
            content.cocTimeline ? content.cocTimeline(parent) : nullptr, view, parent);
    case View::settings:
    case View::practiceTaskFeedback:
        return nullptr;
    }
    return nullptr;
}

QWidget *SequenceRightPanelViews::buildLabels(QWidget *parent)
{
    if (!m_inputs.content.labels)
        return sequenceRightPanelPlaceholder(View::sequenceDetails, parent);
    QPointer<SequenceRightPanelViews> self(this);
    auto callbacks = m_inputs.labels;
    const auto outerTabChanged = callbacks.tabChanged;
    // A picked tab is kept by the viewer and handed back to a view made again.
    callbacks.tabChanged = [self, outerTabChanged](SequenceViewerLabelsTab tab) {
        if (!self)
            return;
        if (self->m_inputs.labelsTab)
            *self->m_inputs.labelsTab = tab;
        if (outerTabChanged)
            outerTabChanged(tab);
        if (self->m_labelsPage)
            self->m_labelsPage->rebuild();
    };
    if (!callbacks.objectIssueTapped)
        callbacks.objectIssueTapped = [self](const QUuid &objectUid) {
            if (self)
                self->showObjectIssue(objectUid);
        };
    if (!callbacks.openObjectMask)
        callbacks.openObjectMask = [self](const QUuid &cuboidUid) {
            if (self && self->m_cuboidMasks)
                static_cast<void>(self->m_cuboidMasks->openForSelectedCuboid(cuboidUid));
        };
    auto *page = new SequenceRightPanelFrameView(
        m_inputs.frameSelection,
        [self, labels = m_inputs.content.labels,
         callbacks](const kestrum::common::LidarFrameKey &frame, QWidget *pageParent) -> QWidget * {
            if (!self)
                return nullptr;
            SequenceLabelsViewRequest request{frame, self->m_inputs.labelsTab
                                                         ? *self->m_inputs.labelsTab
                                                         : SequenceViewerLabelsTab::segmentation};
            request.objectMaskBusy = self->m_cuboidMasks && self->m_cuboidMasks->isBusy();
            return labels(request, callbacks, pageParent);
        },
        parent);
    m_labelsPage = page;
    return rightPanelPageOrPlaceholder(page, View::sequenceDetails, parent);
}

void SequenceRightPanelViews::followObjectMaskFlow(CuboidMaskRequestFlow &flow)
{
    if (m_cuboidMasks)
        disconnect(m_cuboidMasks, nullptr, this, nullptr);
    m_cuboidMasks = &flow;
    connect(&flow, &CuboidMaskRequestFlow::busyChanged, this, [this] {
        if (m_labelsPage)
            m_labelsPage->rebuild();
    });
}

void SequenceRightPanelViews::showObjectIssue(const QUuid &objectUid)
{
    const auto &content = m_inputs.content;
    if (!content.firstIssueOfObject)
        return;
    const auto issue = content.firstIssueOfObject(objectUid);
    if (!issue)
        return;
    if (m_inputs.selectView)
        m_inputs.selectView(View::issues);
    if (content.highlightIssue)
        content.highlightIssue(*issue);
}

} // namespace halvane::sequences
