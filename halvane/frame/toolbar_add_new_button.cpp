#include "halvane/frame/toolbar_add_new_button.h"

#include "halvane/i18n/s.h"
#include "halvane/routing/route_paths.h"
#include "halvane/i18n/texts_for.h"
#include "halvane/routing/profile_path.h"

#include "kestrum_ui_kit/dialogs/ks_dialog.h"
#include "kestrum_ui_kit/menus/ui_kit_dropdown_menu_entries.h"
#include "kestrum_ui_kit/menus/ui_kit_web_dropdown_icon_button.h"
#include "kestrum_ui_kit/toolbar/ui_kit_web_toolbar_menu_buttons.h"

#include <QImage>
#include <QPointer>
#include <QVBoxLayout>

namespace halvane::frame {

using namespace kestrum::ui_kit;

namespace {

UIKitDropdownMenuButtonItem integration(const char *name, const char *picture)
{
    UIKitDropdownMenuButtonItem item;
    item.label = QString::fromUtf8(name);
    item.picture = QImage(QString::fromLatin1(picture)).scaled(24, 24);
    return item;
}

} // namespace

ToolbarAddNewButton::ToolbarAddNewButton(const FrameEnvironment &env, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("hv-common-toolbar-add-new"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(createUIKitWebAddNewButton(menuEntries(env, this), this));
}

std::vector<UIKitDropdownMenuEntry> ToolbarAddNewButton::menuEntries(const FrameEnvironment &env,
                                                                     QWidget *context)
{
    const S texts = textsFor(context);
    QPointer<QWidget> guard(context);
    UIKitDropdownMenuButtonItem newDataset;
    newDataset.label = texts.addNewButtonNewDataset();
    newDataset.icon = UIKitIcon::light(0xF1C0);
    newDataset.onTap = [env, guard] {
        if (guard)
            onOpenUploadPopup(env, guard);
    };
    UIKitDropdownMenuButtonItem newProject;
    newProject.label = texts.addNewButtonNewProject();
    newProject.icon = UIKitIcon::light(0xF492);
    newProject.onTap = [env] { openAddProjectPage(env); };
    UIKitDropdownMenuSubmenuItem integrations;
    integrations.label = QStringLiteral("Integrations");
    integrations.icon = UIKitIcon::light(0xF0C1);
    integrations.items = {integration("TensorFlow", "assets/logos/tensorflow.png"),
                          integration("Pytorch", "assets/logos/pytorch.png"),
                          UIKitDropdownMenuDividerItem{},
                          integration("Keras", "assets/logos/keras.png"),
                          integration("Weights & Biases", "assets/logos/wnb.png")};
    return {newDataset, newProject, UIKitDropdownMenuDividerItem{}, integrations};
}

void ToolbarAddNewButton::openAddProjectPage(const FrameEnvironment &env)
{
    const std::optional<QString> handle = ownProfileHandle(currentUser(env));
    if (handle && env.go)
        env.go(makeRoutePath<ProjectsAddPath>(ProfilePath(*handle)));
}

void ToolbarAddNewButton::onOpenUploadPopup(const FrameEnvironment &env, QWidget *context)
{
    showKsDialog(
        [env](KsDialogRoute &route) -> QWidget * {
            QPointer<KsDialogRoute> routeGuard(&route);
            const auto done = [env, routeGuard] {
                // The upload finished: open the own dataset list, then close the dialog.
                const std::optional<QString> handle = ownProfileHandle(currentUser(env));
                if (handle && env.go)
                    env.go(makeRoutePath<DatasetsPath>(ProfilePath(*handle)));
                if (routeGuard)
                    routeGuard->close();
            };
            if (env.uploadDatasetView)
                return env.uploadDatasetView(done, nullptr);
            return new QWidget;
        },
        context, KsDialogSize::lg);
}

} // namespace halvane::frame
