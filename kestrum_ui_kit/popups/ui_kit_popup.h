#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

#include <chrono>
#include <functional>
#include <memory>

class QWidget;

namespace kestrum::core {
class ClockTimer;
}

namespace kestrum::ui_kit {

class UIKitTimer;

// A hover popup on a child widget: while the pointer is over the child or over the popup it
// shows the content in the window's overlay at the child's top-left corner plus the offset, and
// removes it once the pointer has been away from both for the hide delay. Moving from the child
// onto the content within the delay keeps it open.
class UIKitPopup final : public QObject
{
    Q_OBJECT

public:
    using ContentBuilder = std::function<QWidget *(QWidget *parent)>;

    UIKitPopup(QWidget *child, ContentBuilder content, QPoint offset = QPoint(-25, -34),
               std::chrono::milliseconds hideDelay = std::chrono::milliseconds(120));
    ~UIKitPopup() override;

    // A new content; a shown popup is rebuilt after the current event.
    void setContent(ContentBuilder content);
    [[nodiscard]] bool isShown() const { return static_cast<bool>(m_entry); }
    [[nodiscard]] QWidget *entry() const { return m_entry; }
    [[nodiscard]] bool isHovering() const { return m_hovering; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void show();
    void remove();
    void onEnter();
    void onExit();

    QWidget *m_child;
    ContentBuilder m_content;
    QPoint m_offset;
    std::chrono::milliseconds m_hideDelay;
    UIKitTimer *m_hideTimer = nullptr;
    QPointer<QWidget> m_entry;
    bool m_hovering = false;
};

} // namespace kestrum::ui_kit
