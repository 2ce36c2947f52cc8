#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUuid>

#include <functional>
#include <optional>

class QWidget;

namespace halvane::sequences {

// How a quality issue form ended, as the page's issue form holder reports it.
struct QcIssueFormOutcome
{
    bool success = false;
    // The object the issue was created on, or whose issue was set back to open.
    std::optional<QUuid> reopenedObjectUid;
};

// What the issue form listeners act on; the page binds them to its quality-issue holders.
struct QcIssueFormListenerInputs
{
    std::function<void()> onIssueCreated;
    std::function<void()> closeTopRoute;
    std::function<void()> reloadIssues;
    // Sets the object's quality status to "open issues".
    std::function<void(const QUuid &)> markObjectOpenIssues;
    // A delayed notification: success flag, title, message. By default the page's.
    std::function<void(bool, const QString &, const QString &)> notify;
};

// Reports the outcome of creating and deleting quality issues and of updating an object's
// quality status, and refreshes the issue list after a change.
class QcIssueFormListeners final : public QObject
{
    Q_OBJECT

public:
    QcIssueFormListeners(QcIssueFormListenerInputs inputs, QWidget *context,
                         QObject *parent = nullptr);

    void onIssueFormResult(const QcIssueFormOutcome &outcome);
    void onIssueDeleteResult(bool success);
    // The quality status holder's last error; only a change is reported.
    void onObjectQcStatusError(const std::optional<QString> &error);

private:
    QcIssueFormListenerInputs m_inputs;
    QPointer<QWidget> m_context;
    std::optional<QString> m_lastQcStatusError;
};

} // namespace halvane::sequences
