#pragma once

#include "halvane/frame/frame_environment.h"

#include <QPointer>
#include <QWidget>

namespace halvane {
class ToolbarExportButtonCubit;
}

namespace halvane::frame {

// The staff export menu of dataset and slice pages: "Export" opens the export form for the
// page's dataset or slice (an error notice when the page has neither), "Go to exports" opens
// the signed-in user's exports page. Users who are not staff see nothing.
class ToolbarExportButton final : public QWidget
{
    Q_OBJECT

public:
    ToolbarExportButton(const FrameEnvironment &env, ToolbarExportButtonCubit *cubit,
                        QWidget *parent = nullptr);

    // What "Export" does; true when the form was opened.
    bool exportNow();
    void goToExports();

private:
    FrameEnvironment m_env;
    QPointer<ToolbarExportButtonCubit> m_cubit;
};

} // namespace halvane::frame
