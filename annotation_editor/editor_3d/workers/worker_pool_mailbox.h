#pragma once

#include <QObject>

#include <deque>
#include <functional>
#include <mutex>

namespace annotation_editor {

// Runs completions posted from worker threads on the thread the mailbox lives in. The
// completions pass through a standard mutex rather than inside the posted event, so that the
// hand-over is visible to the thread sanitizer (Qt's own locks are not).
class WorkerPoolMailbox final : public QObject
{
public:
    // Any thread.
    void post(std::function<void()> completion);

protected:
    bool event(QEvent *event) override;

private:
    std::mutex m_mutex;
    std::deque<std::function<void()>> m_pending;
};

} // namespace annotation_editor
