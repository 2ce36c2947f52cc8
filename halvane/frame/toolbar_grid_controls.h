#pragma once

#include <QPointer>
#include <QWidget>

namespace halvane {
class ToolbarAspectRatioButtonCubit;
class ToolbarSliderCubit;
} // namespace halvane

namespace halvane::frame {

class RebuildingView;

// The thumbnail shape toggle of item grids, rebuilt on every state: squares (highlighted)
// while the value is true, native ratio while false; the tooltip names what a tap does.
class ToolbarAspectRatioButton final : public QWidget
{
    Q_OBJECT

public:
    explicit ToolbarAspectRatioButton(ToolbarAspectRatioButtonCubit *cubit,
                                      QWidget *parent = nullptr);

private:
    QPointer<ToolbarAspectRatioButtonCubit> m_cubit;
    RebuildingView *m_view;
};

// The tile-size slider of item grids: 150 wide, from 125 to the window's width.
class ToolbarSlider final : public QWidget
{
    Q_OBJECT

public:
    explicit ToolbarSlider(ToolbarSliderCubit *cubit, QWidget *parent = nullptr);

private:
    QPointer<ToolbarSliderCubit> m_cubit;
    RebuildingView *m_view;
};

} // namespace halvane::frame
