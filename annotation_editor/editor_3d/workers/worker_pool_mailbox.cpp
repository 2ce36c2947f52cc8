#include "annotation_editor/editor_3d/workers/worker_pool_mailbox.h"

#include <QCoreApplication>
#include <QEvent>

namespace annotation_editor {

namespace {

constexpr auto kWorkerPoolMailboxDrain = QEvent::User;

} // namespace

void WorkerPoolMailbox::post(std::function<void()> completion)
{
    // The event is made under the mutex too: the receiving side takes the mutex before it
    // reads the event.
    QEvent *drain = nullptr;
    {
        std::lock_guard lock(m_mutex);
        m_pending.push_back(std::move(completion));
        drain = new QEvent(kWorkerPoolMailboxDrain);
    }
    QCoreApplication::postEvent(this, drain);
}

bool WorkerPoolMailbox::event(QEvent *event)
{
    {
        std::lock_guard lock(m_mutex);
    }
    if (event->type() != kWorkerPoolMailboxDrain)
        return QObject::event(event);
    for (;;) {
        std::function<void()> completion;
        {
            std::lock_guard lock(m_mutex);
            if (m_pending.empty())
                break;
            completion = std::move(m_pending.front());
            m_pending.pop_front();
        }
        completion();
    }
    return true;
}

} // namespace annotation_editor
