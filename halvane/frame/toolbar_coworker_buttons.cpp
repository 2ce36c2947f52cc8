#include "halvane/frame/toolbar_coworker_buttons.h"

#include "halvane/frame/access_gates.h"
#include "halvane/users/current_user_bloc.h"

#include "kestrum_common/utils/debug_cubit.h"
#include "kestrum_ui_kit/dialogs/ks_dialog.h"
#include "kestrum_ui_kit/toolbar/ui_kit_web_toolbar_icon_button.h"

#include <QDesktopServices>
#include <QVBoxLayout>

namespace halvane::frame {

using namespace kestrum::ui_kit;

namespace {

// A gate that shows the coworker button to everyone who is not a customer.
void buildCoworkerButton(QWidget *host, const FrameEnvironment &env, const char *key,
                         char32_t glyph, const QString &tooltip, std::function<void()> action)
{
    auto *layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new UserTypeChecker(
        env,
        [key, glyph, tooltip, action](QWidget *parent, const UserKind &kind) -> QWidget * {
            if (kind.isCustomer)
                return nullptr;
            ToolbarIconButtonOptions options;
            options.icon = UIKitIcon::light(glyph);
            options.iconSize = 16;
            options.tooltip = tooltip;
            options.color = QColor(Qt::transparent);
            options.onPressed = action;
            auto *button = new UIKitWebToolbarIconButton(std::move(options), parent);
            button->setObjectName(QString::fromLatin1(key));
            return button;
        },
        host));
}

// Dialog content that is built again whenever the current user (or the debug state) changes.
QWidget *followingContent(const FrameEnvironment &env, QWidget *parent, bool followDebug,
                          RebuildingView::Builder builder)
{
    auto *view = new RebuildingView(parent);
    view->setBuilder(std::move(builder));
    if (env.currentUser)
        env.currentUser->listen(view, [view](const users::CurrentUserState &) { view->rebuild(); });
    if (followDebug && env.debug)
        env.debug->listen(view,
                          [view](const kestrum::common::DebugCubitState &) { view->rebuild(); });
    return view;
}

KsDialogOptions largeDialogOptions()
{
    KsDialogOptions options;
    options.height = 700;
    return options;
}

} // namespace

ToolbarCoworkerHistory::ToolbarCoworkerHistory(const FrameEnvironment &env, QWidget *parent)
    : QWidget(parent)
{
    buildCoworkerButton(this, env, "hv-common-toolbar-coworker-history", 0xF0B1,
                        QStringLiteral("Your tasks"),
                        [this, env] { showTaskHistoryDialog(this, env); });
}

KsDialogRoute *ToolbarCoworkerHistory::showTaskHistoryDialog(const QWidget *context,
                                                             const FrameEnvironment &env)
{
    return showKsDialog(
        [env](KsDialogRoute &) {
            return followingContent(env, nullptr, false, [env](QWidget *parent) -> QWidget * {
                const std::optional<kestrum::api::User> user = currentUser(env);
                if (user && env.taskHistoryView)
                    return env.taskHistoryView(*user, parent);
                auto *empty = new QWidget(parent);
                empty->setObjectName(QStringLiteral("hv-common-coworker-dialog-empty"));
                return empty;
            });
        },
        context, KsDialogSize::lg, largeDialogOptions());
}

ToolbarCoworkerLessons::ToolbarCoworkerLessons(const FrameEnvironment &env, QWidget *parent)
    : QWidget(parent)
{
    buildCoworkerButton(this, env, "hv-common-toolbar-coworker-lessons", 0xF02D,
                        QStringLiteral("Your lessons"),
                        [this, env] { showLessonDialog(this, env); });
}

KsDialogRoute *ToolbarCoworkerLessons::showLessonDialog(const QWidget *context,
                                                        const FrameEnvironment &env)
{
    return showKsDialog(
        [env](KsDialogRoute &) {
            return followingContent(env, nullptr, true, [env](QWidget *parent) -> QWidget * {
                const std::optional<kestrum::api::User> user = currentUser(env);
                const bool allModules = env.debug && env.debug->state().showAllLearningModules;
                if (user && env.lessonsView)
                    return env.lessonsView(*user, allModules, parent);
                auto *empty = new QWidget(parent);
                empty->setObjectName(QStringLiteral("hv-common-coworker-dialog-empty"));
                return empty;
            });
        },
        context, KsDialogSize::lg, largeDialogOptions());
}

ToolbarCoworkerWallet::ToolbarCoworkerWallet(const FrameEnvironment &env, QWidget *parent)
    : QWidget(parent)
{
    buildCoworkerButton(this, env, "hv-common-toolbar-coworker-wallet", 0x24,
                        QStringLiteral("Your pay"), [env] { openPayouts(env); });
}

void ToolbarCoworkerWallet::openPayouts(const FrameEnvironment &env)
{
    // Only a web address is handed to the system browser; nothing is awaited.
    if (!env.payoutsUrl.isValid() || (env.payoutsUrl.scheme() != QLatin1String("https") &&
                                      env.payoutsUrl.scheme() != QLatin1String("http")))
        return;
    if (env.openExternalUrl)
        env.openExternalUrl(env.payoutsUrl);
    else
        QDesktopServices::openUrl(env.payoutsUrl);
}

} // namespace halvane::frame
