#pragma once

#include "frame_test_support.h"

#include "halvane/common/shortcuts/keyboard_shortcuts_cubit.h"
#include "halvane/common/shortcuts/page_wide_key_press_listener_view.h"
#include "halvane/common/shortcuts/page_wide_keyboard_events_dispatcher.h"
#include "halvane/frame/global_shortcut_listeners.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

#include <vector>

namespace frame_test {

// A page under the page-wide dispatcher: two priority listeners beside it, the frame's help and
// search listeners around it and the page's own listeners nested inside those (outermost
// first), over a text field and a focusable plain widget. Listeners record their names in
// `order` and leave every key unhandled.
class ShortcutPageFixture : public FrameFixture
{
protected:
    halvane::PageWideKeyboardEventsDispatcher dispatcher;
    halvane::KeyboardShortcutsCubit shortcuts;
    std::vector<QString> order;
    QLineEdit *field = nullptr;
    QWidget *plain = nullptr;

    halvane::KeyPressListenerPtr recorder(const QString &name, bool priority)
    {
        return std::make_shared<halvane::KeyPressListener>(
            halvane::KeyPressListener{[this, name](const QKeyEvent &event) {
                                          if (event.type() == QEvent::KeyPress)
                                              order.push_back(name);
                                          return halvane::KeyEventResult::ignored;
                                      },
                                      false, priority});
    }

    void buildPage(const halvane::KeyPressListenerPtr &first,
                   const halvane::KeyPressListenerPtr &second,
                   const std::vector<halvane::KeyPressListenerPtr> &pageListeners)
    {
        using namespace halvane;
        dispatcher.resize(1000, 800);
        auto *page = new QWidget;
        auto *layout = new QVBoxLayout(page);
        field = new QLineEdit(page);
        plain = new QWidget(page);
        plain->setFocusPolicy(Qt::StrongFocus);
        layout->addWidget(field);
        layout->addWidget(plain);
        QWidget *inner = page;
        for (auto it = pageListeners.rbegin(); it != pageListeners.rend(); ++it)
            inner = new PageWideKeyPressListenerView(inner, *it);
        auto *search =
            frame::ShowSearchModalShortcutListener::create(inner, env, QStringLiteral("ds"));
        auto *help = frame::ShowKeyboardShortcutsListener::create(search, &shortcuts);
        auto *root = new QWidget;
        auto *rootLayout = new QVBoxLayout(root);
        rootLayout->addWidget(new PageWideKeyPressListenerView(new QWidget, first));
        rootLayout->addWidget(new PageWideKeyPressListenerView(new QWidget, second));
        rootLayout->addWidget(help, 1);
        dispatcher.setChild(root);
        dispatcher.show();
        testing_support::processEvents();
    }
};

} // namespace frame_test
