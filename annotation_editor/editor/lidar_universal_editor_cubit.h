#pragma once

#include "annotation_editor/editor/editor_cubit.h"
#include "annotation_editor/editor/figure_classification_result.h"

#include "kestrum_common/annotations/annotation_object.h"
#include "kestrum_common/lidar/lidar_frame_key.h"

#include <QMetaType>

namespace kestrum::common {
class LidarSequence;
}

namespace annotation_editor {

class SurfaceResolver;

// The lidar editor's own state field: the frame being edited.
class LidarUniversalEditorStateExtension final : public EditorStateExtension
{
public:
    explicit LidarUniversalEditorStateExtension(kestrum::common::LidarFrameKey activeFrame)
        : activeFrame(std::move(activeFrame))
    {}
    [[nodiscard]] bool equals(const EditorStateExtension &other) const override;

    kestrum::common::LidarFrameKey activeFrame;
};

// A tool action whose option is the frame to make active (the cuboid and 3D polyline tools'
// frame changes); the option is a LidarFrameKey.
class ChangeActiveFrameToolActionKind
{
public:
    virtual ~ChangeActiveFrameToolActionKind() = default;
};

// A tool that works on a lidar sequence and must follow a newly loaded one.
class ToolFollowsLidarSequence
{
public:
    virtual ~ToolFollowsLidarSequence() = default;
    virtual void
    updateLidarSequence(std::shared_ptr<const kestrum::common::LidarSequence> sequence) = 0;
};

// A tool whose figure carries downstream classification answers.
class ToolMaintainsFigureWithDownstreamClassifications
{
public:
    virtual ~ToolMaintainsFigureWithDownstreamClassifications() = default;
    virtual void replaceClassifications(const FigureClassificationForest &results) = 0;
    virtual void
    replaceObjectAndClearClassifications(const kestrum::common::AnnotationObject &object) = 0;
    // The frames that hold data of the figure, in sequence order.
    [[nodiscard]] virtual std::vector<kestrum::common::LidarFrameKey> allFramesWithData() const = 0;
};

// The lidar-to-lidar calibration tool's parameter updates, as the calibration panel sends
// them (each value optional: only the given ones change).
struct LidarCalibrationParameterChange
{
    std::optional<double> qw, qx, qy, qz, x, y, z;
    bool operator==(const LidarCalibrationParameterChange &) const = default;
};

// The lidar-to-lidar calibration figure's data (every frame's parameters and the reference
// objects); the calibration tool defines it, the editor only hands it on.
class LidarToLidarCalibrationFigureData;

class ToolUpdatesLidarCalibration
{
public:
    virtual ~ToolUpdatesLidarCalibration() = default;
    virtual void updateParams(const LidarCalibrationParameterChange &change) = 0;
    virtual void resetActiveFrameParams() = 0;
    // Replaces the whole calibration data (a sibling sequence's or an automatic calibration).
    virtual void
    updateEntireData(std::shared_ptr<const LidarToLidarCalibrationFigureData> data) = 0;
};

// The point-cloud polyline tool's frame index.
class ToolReplacesFrameIndex
{
public:
    virtual ~ToolReplacesFrameIndex() = default;
    virtual void replaceFrameIndex(int index) = 0;
};

// The 3D lidar editor: cuboids, point-cloud and 3D polylines, calibration and ground. Adds
// the active frame, the lidar sequence and a surface resolver to the editor.
class LidarUniversalEditorCubit : public EditorCubit
{
public:
    // Aligns one point-cloud polyline figure's points with the ground: the same figure (uid,
    // attributes, classifications, selected point) with its points moved.
    using PolylineGroundAligner = std::function<QCoro::Task<FigurePtr>(
        FigurePtr polyline, std::shared_ptr<const kestrum::common::LidarSequence> sequence,
        std::shared_ptr<SurfaceResolver> resolver)>;

    struct UniversalSetup
    {
        kestrum::common::LidarFrameKey activeFrame;
        std::vector<EditorActionCubitBase *> editorActionCubits;
        std::vector<FigureToolEntry> figureTools;
        FigureList figures;
        std::shared_ptr<const kestrum::common::LidarSequence> lidarSequence;
        FigureList nonEditableFigures;
        std::vector<std::unique_ptr<NonFigureToolCubit>> nonFigureTools;
        std::shared_ptr<SurfaceResolver> surfaceResolver;
        BoardTransformationProvider boardTransformationProvider;
        std::shared_ptr<EditorReportSink> reports;
        // The class of point-cloud polyline figures and how one is aligned with the ground.
        std::optional<FigureType> pointCloudPolylineType;
        PolylineGroundAligner alignPolylineWithGround;
        // The classes of cuboid and 3D polyline figures, whose tools follow the active frame.
        std::optional<FigureType> cuboidFigureType;
        std::optional<FigureType> polyline3dFigureType;
    };

    explicit LidarUniversalEditorCubit(UniversalSetup setup, QObject *parent = nullptr);

    [[nodiscard]] kestrum::common::LidarFrameKey activeFrame() const;
    [[nodiscard]] const std::shared_ptr<const kestrum::common::LidarSequence> &lidarSequence() const
    {
        return m_lidarSequence;
    }
    // The stored cuboid figures; when the active figure tool edits a cuboid, the stored ones
    // of other uids followed by the edited one.
    [[nodiscard]] std::vector<FigurePtr> allCuboidFigures() const;
    [[nodiscard]] const std::shared_ptr<SurfaceResolver> &surfaceResolver() const
    {
        return m_surfaceResolver;
    }

    // A frame change publishes the new active frame first; the option then reaches a tool
    // only while a figure tool state is active. Other actions route as in the base editor.
    void onToolActionOptionSelected(const ToolActionPtr &action, const QVariant &option) override;
    // Sends the frame to the cuboid tool's frame-change action (its state must offer one:
    // std::logic_error otherwise), then to the 3D polyline tool's when its state offers one.
    // Nothing when closed.
    void onActiveFrameChanged(const kestrum::common::LidarFrameKey &frameKey);
    // Passed to the active calibration tool; ignored with any other active tool or none.
    void lidarLidarCalibrationSetParams(const LidarCalibrationParameterChange &change);
    void lidarLidarCalibrationResetActiveFrameParams();
    void
    lidarLidarCalibrationResetData(std::shared_ptr<const LidarToLidarCalibrationFigureData> data);
    // Passed to the active point-cloud polyline tool; ignored for any other.
    void onPolylineFrameIndexChanged(int index);
    // Stores the sequence and hands it to every tool that follows the sequence.
    void updateLidarSequence(std::shared_ptr<const kestrum::common::LidarSequence> sequence);

    // Downstream classifications of the active tool's figure. std::logic_error "Not
    // supported. <tool type> must implement ToolMaintainsFigureWithDownstreamClassifications"
    // when the active tool keeps none.
    void
    onFigureWithDownstreamClassificationsChangeResults(const FigureClassificationForest &results);
    void onFigureWithDownstreamClassificationsObjectChangeRequested(
        const kestrum::common::AnnotationObject &object);
    void onFigureWithDownstreamClassificationsFillBlanks(const FigureClassificationForest &results);

    // Aligns every point-cloud polyline with the ground, one after another (300 ms, then
    // 20 ms before each, showing "<count> / <total>"), and publishes them in one figures
    // change: each aligned polyline replaces the figure of its uid in the figures current at
    // the end, so edits made meanwhile are kept. Nothing is published after close; with a
    // figure tool active it only logs.
    QCoro::Task<void> alignPolylinesWithGround();

protected:
    void publish(EditorCubitState state) override;

private:
    [[nodiscard]] ToolMaintainsFigureWithDownstreamClassifications &classificationTool() const;
    void publishActivityIndicator(std::optional<ActivityIndicatorConfig> indicator);

    std::shared_ptr<const kestrum::common::LidarSequence> m_lidarSequence;
    std::shared_ptr<SurfaceResolver> m_surfaceResolver;
    template <typename Interface> [[nodiscard]] Interface *activeToolAs() const;

    std::optional<FigureType> m_pointCloudPolylineType;
    std::optional<FigureType> m_cuboidFigureType;
    std::optional<FigureType> m_polyline3dFigureType;
    PolylineGroundAligner m_alignPolylineWithGround;
};

} // namespace annotation_editor

Q_DECLARE_METATYPE(kestrum::common::LidarFrameKey)
