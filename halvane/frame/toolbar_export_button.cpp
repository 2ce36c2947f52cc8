#include "halvane/frame/toolbar_export_button.h"

#include "halvane/common/widgets/toolbar/toolbar_export_button_cubit.h"
#include "halvane/frame/access_gates.h"
#include "halvane/i18n/s.h"
#include "halvane/i18n/texts_for.h"
#include "halvane/routing/profile_path.h"
#include "halvane/routing/route_paths.h"

#include "kestrum_ui_kit/dialogs/ks_dialog.h"
#include "kestrum_ui_kit/dialogs/ks_snackbar.h"
#include "kestrum_ui_kit/menus/ui_kit_dropdown_menu_entries.h"
#include "kestrum_ui_kit/menus/ui_kit_web_dropdown_icon_button.h"

#include <QVBoxLayout>

namespace halvane::frame {

using namespace kestrum::ui_kit;

ToolbarExportButton::ToolbarExportButton(const FrameEnvironment &env,
                                         ToolbarExportButtonCubit *cubit, QWidget *parent)
    : QWidget(parent), m_env(env), m_cubit(cubit)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new AdminAccessCheckerView(
        env,
        [this](QWidget *host, bool isStaff) -> QWidget * {
            if (!isStaff)
                return nullptr;
            const S texts = textsFor(this);
            UIKitDropdownMenuButtonItem create;
            create.label = texts.toolbarExportCreate();
            create.onTap = [this] { exportNow(); };
            UIKitDropdownMenuButtonItem list;
            list.label = texts.toolbarExportGoToList();
            list.onTap = [this] { goToExports(); };
            UIKitWebDropdownIconButtonOptions options;
            options.items = {create, list};
            options.icon = UIKitIcon::light(0xF019);
            options.iconSize = 16;
            options.tooltip = QStringLiteral("Exports");
            options.menuWidth = 200;
            options.showChevron = true;
            auto *button = new UIKitWebDropdownIconButton(std::move(options), host);
            button->setObjectName(QStringLiteral("hv-common-toolbar-export"));
            return button;
        },
        this));
}

bool ToolbarExportButton::exportNow()
{
    const ToolbarExportButtonState state = m_cubit ? m_cubit->state() : ToolbarExportButtonState{};
    if (!state.hasExportSource()) {
        showKsSnackbar(this, textsFor(this).exportFormDefaultErrorMsg(), KsFeedbackVariant::error);
        return false;
    }
    const FrameEnvironment env = m_env;
    showKsDialog(
        [env, state](KsDialogRoute &) -> QWidget * {
            if (env.exportFormView)
                return env.exportFormView(state.datasetUids(), state.sliceUids(),
                                          state.projectIds(), nullptr);
            return new QWidget;
        },
        this, KsDialogSize::lg);
    return true;
}

void ToolbarExportButton::goToExports()
{
    const std::optional<QString> handle = ownProfileHandle(currentUser(m_env));
    if (handle && m_env.go)
        m_env.go(makeRoutePath<ExportsPath>(ProfilePath(*handle)));
}

} // namespace halvane::frame
