#pragma once

#include "kestrum_common/lidar/box3.h"

#include <QUuid>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace halvane::sequences {

// A small chip with the identifier's short form; a tap copies the whole identifier. Its element
// key ends with the identifier.
class CopyTrackingUidButton final : public QWidget
{
    Q_OBJECT

public:
    explicit CopyTrackingUidButton(const QUuid &trackingUid, QWidget *parent = nullptr);

    [[nodiscard]] QString shownText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QUuid m_trackingUid;
    QLabel *m_label = nullptr;
};

// The red badge of a sequence page showing a past version: "Detached version #" and the first
// 8 characters of the version, with a close button.
class DetachedVersionIndicator final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 250;
    static constexpr int kHeight = 25;

    DetachedVersionIndicator(const QString &version, std::function<void()> onClose,
                             QWidget *parent = nullptr);

    [[nodiscard]] QString shownText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_label = nullptr;
};

// The isolate box card over the 3D view: for staff only and only while a box is set, the label
// "Isolate box actions", a copy button for the box's text and "Open chunk", which hands the
// text to the callback.
class IsolateSelectionBoxInfo final : public QWidget
{
    Q_OBJECT

public:
    IsolateSelectionBoxInfo(bool isStaff, std::function<void(const QString &)> onOpenChunk,
                            QWidget *parent = nullptr);

    void setBox(const std::optional<kestrum::common::Box3> &box);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_isStaff;
    std::function<void(const QString &)> m_onOpenChunk;
    std::optional<kestrum::common::Box3> m_box;
};

} // namespace halvane::sequences
