#pragma once

#include "kestrum_common/lidar/lidar_data.h"

#include <QAbstractButton>
#include <QCoroTask>
#include <QString>

#include <optional>
#include <vector>

namespace halvane::sequences {

// A camera as the mask flow names it: its code, or "Camera " and its index.
[[nodiscard]] QString cuboidMaskCameraDisplayName(const kestrum::common::LidarCameraImage &camera);
// The image's file name: the last segment of its address (the query dropped).
[[nodiscard]] QString cuboidMaskImageFileName(const QString &imageUrl);

// One camera of the picker: its name over its image's file name, cut with an ellipsis.
class CuboidMaskCameraRow final : public QAbstractButton
{
    Q_OBJECT

public:
    CuboidMaskCameraRow(QString name, QString fileName, QWidget *parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QString m_name;
    QString m_fileName;
    bool m_hovered = false;
};

// The dialog "Choose camera": one row a camera; a tap gives that camera, "Cancel" or closing
// gives none. `context` is any widget of the window.
QCoro::Task<std::optional<kestrum::common::LidarCameraImage>>
showCuboidMaskCameraPicker(const QWidget *context,
                           std::vector<kestrum::common::LidarCameraImage> cameras);

// "Replace existing mask?": true only when "Replace" was pressed.
QCoro::Task<bool> confirmOverwriteExistingCuboidMask(const QWidget *context,
                                                     kestrum::common::LidarCameraImage camera,
                                                     QString label);

} // namespace halvane::sequences
