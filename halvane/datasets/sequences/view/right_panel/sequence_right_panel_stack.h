#pragma once

#include <QStackedWidget>

#include <functional>

namespace halvane::sequences {

enum class RightPanelSelectedView;
class RightPanelSelectedViewCubit;

// The right panel's views in one stack, each built once and kept alive (so a view keeps its
// scroll position and state); the selected view's page is shown. The builder gives each view's
// content (a placeholder page where it gives none).
class SequenceViewerRightPanelStack final : public QStackedWidget
{
    Q_OBJECT

public:
    using ViewBuilder = std::function<QWidget *(RightPanelSelectedView view, QWidget *parent)>;

    SequenceViewerRightPanelStack(RightPanelSelectedViewCubit &selectedView,
                                  const ViewBuilder &builder, QWidget *parent = nullptr);

private:
    RightPanelSelectedViewCubit &m_selectedView;
};

} // namespace halvane::sequences
