#pragma once

#include "halvane/frame/frame_environment.h"

#include <QWidget>

class QHBoxLayout;

namespace halvane::frame {

// Back, forward and reload, rebuilt on every navigation-history state. Back is enabled from
// the second entry on, forward before the last one; a disabled button has no action.
class ToolbarNavigationButtons final : public QWidget
{
    Q_OBJECT

public:
    explicit ToolbarNavigationButtons(const FrameEnvironment &env, QWidget *parent = nullptr);

    void rebuild();

private:
    FrameEnvironment m_env;
    QHBoxLayout *m_layout;
};

} // namespace halvane::frame
