#include "kestrum_ui_kit/popups/ui_kit_popup.h"

#include "kestrum_ui_kit/overlay/ui_kit_overlay.h"
#include "kestrum_ui_kit/overlay/ui_kit_overlay_fade.h"
#include "kestrum_ui_kit/theme/ui_kit_scope.h"

#include "kestrum_ui_kit/animation/ui_kit_timer.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace kestrum::ui_kit {

UIKitPopup::UIKitPopup(QWidget *child, ContentBuilder content, QPoint offset,
                       std::chrono::milliseconds hideDelay)
    : QObject(child), m_child(child), m_content(std::move(content)), m_offset(offset),
      m_hideDelay(hideDelay), m_hideTimer(new UIKitTimer(child))
{
    setObjectName(QStringLiteral("hv-popup"));
    child->setAttribute(Qt::WA_Hover);
    child->installEventFilter(this);
    connect(m_hideTimer, &UIKitTimer::timeout, this, [this] {
        if (!m_hovering)
            remove();
    });
}

UIKitPopup::~UIKitPopup()
{
    m_hideTimer->stop();
    UIKitOverlay::remove(m_entry);
    m_entry = nullptr;
}

void UIKitPopup::setContent(ContentBuilder content)
{
    m_content = std::move(content);
    if (!m_entry)
        return;
    QTimer::singleShot(0, this, [this] {
        if (!m_entry || !m_child->isVisible())
            return;
        remove();
        show();
    });
}

void UIKitPopup::show()
{
    if (m_entry || !m_content)
        return;
    QWidget *host = UIKitOverlay::host(m_child);
    if (!host)
        return;
    QWidget *entry = m_content(host);
    if (!entry)
        return;
    entry->setObjectName(entry->objectName().isEmpty() ? QStringLiteral("hv-popup-content")
                                                       : entry->objectName());
    entry->setAttribute(Qt::WA_Hover);
    entry->installEventFilter(this);
    entry->adjustSize();
    entry->move(UIKitOverlay::mapToHost(m_child, QPoint(0, 0)) + m_offset);
    m_entry = entry;
    UIKitOverlay::insert(m_child, entry);
    UIKitOverlayFade::fadeIn(entry);
}

void UIKitPopup::remove()
{
    UIKitOverlay::remove(m_entry);
    m_entry = nullptr;
}

void UIKitPopup::onEnter()
{
    m_hovering = true;
    m_hideTimer->stop();
}

void UIKitPopup::onExit()
{
    m_hovering = false;
    m_hideTimer->start(m_hideDelay, true);
}

bool UIKitPopup::eventFilter(QObject *watched, QEvent *event)
{
    const bool fromChild = watched == m_child;
    const bool fromEntry = m_entry && watched == m_entry;
    if (fromChild || fromEntry) {
        if (event->type() == QEvent::Enter) {
            onEnter();
            if (fromChild)
                show();
        } else if (event->type() == QEvent::Leave) {
            onExit();
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kestrum::ui_kit
