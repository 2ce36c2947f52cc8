#pragma once

#include "halvane/common/shortcuts/page_wide_key_events_processor.h"

#include <QWidget>

namespace halvane {

// Sits above the page navigator: every key event that no focused control consumed bubbles
// up to it and is offered to the registered listeners. An event no listener consumes keeps
// bubbling. The dispatcher never takes the focus itself.
class PageWideKeyboardEventsDispatcher final : public QWidget
{
    Q_OBJECT

public:
    explicit PageWideKeyboardEventsDispatcher(QWidget *parent = nullptr);
    ~PageWideKeyboardEventsDispatcher() override;

    // Puts the content below the dispatcher (replacing an earlier one).
    void setChild(QWidget *child);
    [[nodiscard]] PageWideKeyPressListenerRegistry &registry() { return m_processor; }
    [[nodiscard]] const PageWideKeyEventsProcessor &processor() const { return m_processor; }

    // The dispatcher above `widget`, or null outside one.
    [[nodiscard]] static PageWideKeyboardEventsDispatcher *of(const QWidget *widget);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    void dispatch(QKeyEvent *event);

    PageWideKeyEventsProcessor m_processor;
    QWidget *m_child = nullptr;
};

} // namespace halvane
