#pragma once

#include "halvane/common/shortcuts/key_press_listener.h"

#include <QPointer>
#include <QWidget>

namespace halvane {

class PageWideKeyboardEventsDispatcher;

// Registers its listener with the nearest page-wide dispatcher above it for as long as it
// is mounted there: re-registers when moved under another parent, moves the registration
// when given a different listener, unregisters when destroyed.
class PageWideKeyPressListenerView final : public QWidget
{
    Q_OBJECT

public:
    PageWideKeyPressListenerView(QWidget *child, KeyPressListenerPtr listener,
                                 bool autofocus = false, QWidget *parent = nullptr);
    ~PageWideKeyPressListenerView() override;

    // Same object: nothing happens. Another object: the old one is removed, the new one
    // added (at the end of its group).
    void setListener(KeyPressListenerPtr listener);
    [[nodiscard]] const KeyPressListenerPtr &listener() const { return m_listener; }
    // Registers with the dispatcher now above the view, leaving the one it held. Qt tells a
    // widget only of its own reparenting, so a dispatcher that receives a whole subtree
    // calls this for the views inside it.
    void refreshRegistration();

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    KeyPressListenerPtr m_listener;
    QPointer<PageWideKeyboardEventsDispatcher> m_dispatcher;
    bool m_autofocus;
    bool m_focusRequested = false;
};

} // namespace halvane
