#pragma once

#include "halvane/datasets/sequences/view/right_panel/sequence_issue_navigation_host.h"

#include <QPointer>

#include <functional>

namespace halvane::sequences {

class SequenceViewerWidget;

// What the issue flows need from quality control: deleting an issue and the issue's address.
struct SequenceIssueHostServices
{
    std::function<void(const QUuid &issueUid)> deleteIssue;
    std::function<QUrl()> appBaseUrl;
    std::function<QString(const SequenceIssueRecord &issue)> issueNavigationPath;
};

// The issue flows' host over a running viewer: its loaded frames, navigation guards,
// notifications, 3D camera, polyline objects, editors, objects-grid isolation and layout.
// Parts the viewer has not made (yet) are skipped.
class SequenceViewerIssueHost final : public SequenceIssueNavigationHost
{
public:
    SequenceViewerIssueHost(SequenceViewerWidget &viewer, SequenceIssueHostServices services);

    [[nodiscard]] std::optional<std::pair<int, int>> loadedFrameRange() const override;
    [[nodiscard]] bool navigationAllowed() override;
    void askNavigation(std::function<void(bool allowed)> decided) override;
    [[nodiscard]] bool viewerShown() const override;
    void showErrorNotification(const QString &title, const QString &message,
                               std::chrono::milliseconds removeAfter) override;
    void showSuccessNotification(const QString &title, const QString &message) override;
    void setCameraPosition(std::optional<double> x, std::optional<double> y,
                           std::optional<double> z) override;
    void setCameraRotation(std::optional<double> pitch, std::optional<double> roll,
                           std::optional<double> yaw) override;
    void applyVisualizationMode(
        const kestrum::common::VisualizationModeQueryParamsDefinition &mode) override;
    void replaceCameraViewports(const CameraViewports &viewports) override;
    [[nodiscard]] bool knowsPolyline(const QUuid &uid) const override;
    void isolateAndActivatePolyline(const QUuid &uid) override;
    [[nodiscard]] bool hasCuboidFigure(const QUuid &trackingUid) const override;
    void activateCuboidFigure(const QUuid &trackingUid) override;
    void enterCuboidGridLayout() override;
    void deleteIssue(const QUuid &issueUid) override;
    [[nodiscard]] QUrl appBaseUrl() const override;
    [[nodiscard]] QString issueNavigationPath(const SequenceIssueRecord &issue) const override;

private:
    QPointer<SequenceViewerWidget> m_viewer;
    SequenceIssueHostServices m_services;
};

} // namespace halvane::sequences
