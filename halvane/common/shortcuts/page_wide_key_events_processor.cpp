#include "halvane/common/shortcuts/page_wide_key_events_processor.h"

#include "kestrum_telemetry/kestrum_telemetry_logger.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <algorithm>

namespace halvane {

PageWideKeyEventsProcessor::PageWideKeyEventsProcessor(std::function<bool()> isTextInputFocused)
    : m_isTextInputFocused(isTextInputFocused ? std::move(isTextInputFocused)
                                              : &applicationTextInputFocused)
{}

void PageWideKeyEventsProcessor::addListener(const KeyPressListenerPtr &listener)
{
    if (!listener)
        return;
    if (listener->isPriority) {
        const auto firstOrdinary =
            std::find_if(m_listeners.begin(), m_listeners.end(),
                         [](const KeyPressListenerPtr &l) { return !l->isPriority; });
        m_listeners.insert(firstOrdinary, listener);
    } else {
        m_listeners.push_back(listener);
    }
}

void PageWideKeyEventsProcessor::removeListener(const KeyPressListenerPtr &listener)
{
    const auto found = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (found != m_listeners.end())
        m_listeners.erase(found);
}

KeyEventResult PageWideKeyEventsProcessor::onKeyEvent(const QKeyEvent &event) const
{
    const bool typing = m_isTextInputFocused();
    // A listener may unregister another one from its handler; walk a snapshot.
    const std::vector<KeyPressListenerPtr> snapshot = m_listeners;
    for (const KeyPressListenerPtr &listener : snapshot) {
        if (listener->ignoreWhileTextInputFocused && typing)
            continue;
        if (!listener->onKeyEvent)
            continue;
        KeyEventResult result = KeyEventResult::ignored;
        try {
            result = listener->onKeyEvent(event);
        } catch (...) {
            kestrum::telemetry::debugPrintAndCaptureException(std::current_exception());
            continue;
        }
        if (result == KeyEventResult::handled || result == KeyEventResult::skipRemainingHandlers)
            return result;
    }
    return KeyEventResult::ignored;
}

bool PageWideKeyEventsProcessor::isTextInputWidget(const QWidget *focusWidget)
{
    for (const QWidget *widget = focusWidget; widget; widget = widget->parentWidget()) {
        if (qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QTextEdit *>(widget) ||
            qobject_cast<const QPlainTextEdit *>(widget) ||
            qobject_cast<const QAbstractSpinBox *>(widget))
            return true;
    }
    return false;
}

bool PageWideKeyEventsProcessor::applicationTextInputFocused()
{
    return isTextInputWidget(QApplication::focusWidget());
}

} // namespace halvane
