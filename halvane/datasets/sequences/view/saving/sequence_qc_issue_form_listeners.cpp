#include "halvane/datasets/sequences/view/saving/sequence_qc_issue_form_listeners.h"

#include "halvane/common/errors/error_sanitizer.h"
#include "halvane/datasets/sequences/view/widgets/sequence_viewer_notifications.h"
#include "halvane/i18n/s.h"

#include <QWidget>

namespace halvane::sequences {

QcIssueFormListeners::QcIssueFormListeners(QcIssueFormListenerInputs inputs, QWidget *context,
                                           QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs)), m_context(context)
{
    if (!m_inputs.notify) {
        m_inputs.notify = [context = QPointer<QWidget>(context)](bool success, const QString &title,
                                                                 const QString &message) {
            if (!context)
                return;
            if (success)
                SequenceViewerNotifications::showSuccessNotification(context, message, title);
            else
                SequenceViewerNotifications::showErrorNotification(context, message, title, true);
        };
    }
}

void QcIssueFormListeners::onIssueFormResult(const QcIssueFormOutcome &outcome)
{
    if (!outcome.success) {
        m_inputs.notify(false, QStringLiteral("Issue creation failed"),
                        QStringLiteral("An error occurred while creating the issue."));
        return;
    }
    if (m_inputs.onIssueCreated)
        m_inputs.onIssueCreated();
    m_inputs.notify(
        true, QStringLiteral("New issue created"),
        QStringLiteral("Keep track of the issue in the issue list in the right panel."));
    if (m_inputs.closeTopRoute)
        m_inputs.closeTopRoute();
    if (m_inputs.reloadIssues)
        m_inputs.reloadIssues();
    if (outcome.reopenedObjectUid && m_inputs.markObjectOpenIssues)
        m_inputs.markObjectOpenIssues(*outcome.reopenedObjectUid);
}

void QcIssueFormListeners::onIssueDeleteResult(bool success)
{
    if (!m_context)
        return;
    const auto texts = S::of(m_context);
    if (!success) {
        m_inputs.notify(false, texts.sequenceDetail_deleteIssueError_title(),
                        texts.sequenceDetail_deleteIssueError_message());
        return;
    }
    m_inputs.notify(true, texts.sequenceDetail_deleteIssueSuccess_title(),
                    texts.sequenceDetail_deleteIssueSuccess_message());
    if (m_inputs.reloadIssues)
        m_inputs.reloadIssues();
}

void QcIssueFormListeners::onObjectQcStatusError(const std::optional<QString> &error)
{
    if (error == m_lastQcStatusError)
        return;
    m_lastQcStatusError = error;
    if (error)
        m_inputs.notify(false, QStringLiteral("Error"), ErrorSanitizer::sanitizeText(*error));
}

} // namespace halvane::sequences
