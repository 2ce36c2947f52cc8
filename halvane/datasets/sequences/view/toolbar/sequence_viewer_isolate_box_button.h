#pragma once

#include "kestrum_common/lidar/box3.h"

#include <QObject>
#include <QWidget>

#include <Eigen/Geometry>

#include <functional>
#include <optional>

namespace halvane::sequences {

class IsolateSelectionBoxInfo;

// The viewer's isolate box: the box the editor's point selection spans, when there is one.
class SequenceIsolateBoxValue final : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    [[nodiscard]] const std::optional<kestrum::common::Box3> &box() const { return m_box; }
    // Emits changed() only when the box differs.
    void setBox(const std::optional<kestrum::common::Box3> &box);
    // The editor's selection box as an isolate box (none while nothing is selected).
    void setSelectionBox(const std::optional<Eigen::AlignedBox3d> &selection);

Q_SIGNALS:
    void changed();

private:
    std::optional<kestrum::common::Box3> m_box;
};

// Places the isolate-box card over a 3D view: an area 180 wide, 10 below the view's top and
// centred horizontally, following the view's size and the isolate box. Made as a child of the
// 3D view; shown only while its card is.
class SequenceViewerIsolateBoxButton final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 180;
    static constexpr int kTopOffset = 10;

    SequenceViewerIsolateBoxButton(SequenceIsolateBoxValue &value, bool isStaff,
                                   std::function<void(const QString &)> onChunkBoxChanged,
                                   QWidget *view3d);

    [[nodiscard]] IsolateSelectionBoxInfo *info() const { return m_info; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();
    void render();

    SequenceIsolateBoxValue &m_value;
    IsolateSelectionBoxInfo *m_info = nullptr;
};

} // namespace halvane::sequences
