#include "halvane/datasets/sequences/view/toolbar/sequence_viewer_isolate_box_button.h"

#include "halvane/datasets/sequences/view/toolbar/sequence_viewer_small_controls.h"

#include <QEvent>
#include <QVBoxLayout>

namespace halvane::sequences {

void SequenceIsolateBoxValue::setBox(const std::optional<kestrum::common::Box3> &box)
{
    if (box == m_box)
        return;
    m_box = box;
    Q_EMIT changed();
}

void SequenceIsolateBoxValue::setSelectionBox(const std::optional<Eigen::AlignedBox3d> &selection)
{
    if (!selection || selection->isEmpty()) {
        setBox(std::nullopt);
        return;
    }
    const auto &low = selection->min();
    const auto &high = selection->max();
    setBox(kestrum::common::Box3::fromCorners({low.x(), low.y(), low.z()},
                                              {high.x(), high.y(), high.z()}));
}

SequenceViewerIsolateBoxButton::SequenceViewerIsolateBoxButton(
    SequenceIsolateBoxValue &value, bool isStaff,
    std::function<void(const QString &)> onChunkBoxChanged, QWidget *view3d)
    : QWidget(view3d), m_value(value)
{
    setObjectName(QStringLiteral("hv-datasets-sequences-isolate-box-button"));
    setFixedWidth(kWidth);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_info = new IsolateSelectionBoxInfo(isStaff, std::move(onChunkBoxChanged), this);
    layout->addWidget(m_info);
    connect(&m_value, &SequenceIsolateBoxValue::changed, this, [this] { render(); });
    if (view3d)
        view3d->installEventFilter(this);
    render();
}

bool SequenceViewerIsolateBoxButton::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
}

void SequenceViewerIsolateBoxButton::place()
{
    const auto *view = parentWidget();
    if (!view)
        return;
    adjustSize();
    move((view->width() - kWidth) / 2, kTopOffset);
    raise();
}

void SequenceViewerIsolateBoxButton::render()
{
    m_info->setBox(m_value.box());
    // The empty area would take the 3D view's clicks: it goes with its card.
    setVisible(!m_info->isHidden());
    place();
}

} // namespace halvane::sequences
