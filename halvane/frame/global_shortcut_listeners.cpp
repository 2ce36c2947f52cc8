#include "halvane/frame/global_shortcut_listeners.h"

#include "halvane/common/shortcuts/keyboard_shortcuts_cubit.h"
#include "halvane/common/shortcuts/page_wide_key_press_listener_view.h"
#include "halvane/frame/keyboard_shortcuts_help_dialog.h"

#include <QKeyEvent>

namespace halvane::frame {

bool ShowKeyboardShortcutsListener::matches(const QKeyEvent &event)
{
    if (event.type() != QEvent::KeyPress)
        return false;
    if (!event.modifiers().testFlag(Qt::ShiftModifier))
        return false;
    const int key = event.key();
    return key == Qt::Key_Slash || key == Qt::Key_Question || event.text() == QLatin1String("?") ||
           event.text() == QLatin1String("/");
}

PageWideKeyPressListenerView *ShowKeyboardShortcutsListener::create(QWidget *child,
                                                                    KeyboardShortcutsCubit *cubit,
                                                                    QWidget *parent)
{
    auto holder = std::make_shared<QPointer<PageWideKeyPressListenerView>>();
    QPointer<KeyboardShortcutsCubit> guard(cubit);
    auto listener = std::make_shared<KeyPressListener>(
        KeyPressListener{[holder, guard](const QKeyEvent &event) {
                             if (!matches(event) || !*holder)
                                 return KeyEventResult::ignored;
                             QWidget *anchor = holder->data();
                             if (KeyboardShortcutsHelpDialog::isShownAlready(anchor))
                                 KeyboardShortcutsHelpDialog::popTopRoute(anchor);
                             else
                                 KeyboardShortcutsHelpDialog::show(anchor, guard.data());
                             return KeyEventResult::handled;
                         },
                         true, false});
    auto *view = new PageWideKeyPressListenerView(child, listener, false, parent);
    view->setObjectName(QStringLiteral("hv-common-shortcuts-listener"));
    *holder = view;
    return view;
}

bool ShowSearchModalShortcutListener::matches(const QKeyEvent &event)
{
    if (event.type() != QEvent::KeyPress || event.key() != Qt::Key_K)
        return false;
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    return modifiers.testFlag(Qt::ControlModifier) || modifiers.testFlag(Qt::MetaModifier);
}

PageWideKeyPressListenerView *
ShowSearchModalShortcutListener::create(QWidget *child, const FrameEnvironment &env,
                                        std::optional<QString> extraParams, QWidget *parent)
{
    auto holder = std::make_shared<QPointer<PageWideKeyPressListenerView>>();
    auto listener = std::make_shared<KeyPressListener>(
        KeyPressListener{[holder, env, extraParams](const QKeyEvent &event) {
                             if (!matches(event) || !*holder)
                                 return KeyEventResult::ignored;
                             const QWidget *anchor = holder->data();
                             if (env.isSearchShown && env.isSearchShown(anchor))
                                 callIfSet(env.closeSearch, anchor);
                             else
                                 callIfSet(env.openSearch, anchor, extraParams);
                             return KeyEventResult::handled;
                         },
                         true, false});
    auto *view = new PageWideKeyPressListenerView(child, listener, false, parent);
    view->setObjectName(QStringLiteral("hv-common-search-listener"));
    *holder = view;
    return view;
}

} // namespace halvane::frame
