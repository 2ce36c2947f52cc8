#pragma once

#include "halvane/frame/frame_environment.h"

#include <QWidget>

namespace kestrum::ui_kit {
struct UIKitDropdownMenuEntry;
}

namespace halvane::frame {

// The customers' "add new" menu: new dataset (upload dialog), new project, and the
// integrations submenu whose entries do nothing.
class ToolbarAddNewButton final : public QWidget
{
    Q_OBJECT

public:
    explicit ToolbarAddNewButton(const FrameEnvironment &env, QWidget *parent = nullptr);

    [[nodiscard]] static std::vector<kestrum::ui_kit::UIKitDropdownMenuEntry>
    menuEntries(const FrameEnvironment &env, QWidget *context);

private:
    static void openAddProjectPage(const FrameEnvironment &env);
    static void onOpenUploadPopup(const FrameEnvironment &env, QWidget *context);
};

} // namespace halvane::frame
