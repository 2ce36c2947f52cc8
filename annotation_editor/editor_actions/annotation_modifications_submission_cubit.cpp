#include "annotation_editor/editor_actions/annotation_modifications_submission_cubit.h"

#include "kestrum_telemetry/kestrum_telemetry_logger.h"

#include <QPointer>

namespace annotation_editor {

using kestrum::api::DatasetObjectEdition;
using EditionsResource = kestrum::core::AsyncResource<std::vector<DatasetObjectEdition>>;

AnnotationModificationsSubmissionCubit::AnnotationModificationsSubmissionCubit(
    kestrum::common::DatasetOrSliceId datasetOrSliceId,
    kestrum::common::DatasetBulkEditionRepository &repository, QObject *parent)
    : Cubit(AnnotationModificationsSubmissionCubitState{}, parent),
      m_datasetOrSliceId(std::move(datasetOrSliceId)), m_repository(repository)
{}

QCoro::Task<void>
AnnotationModificationsSubmissionCubit::submitModifications(std::vector<DatasetObjectEdition> edits)
{
    AnnotationModificationsSubmission submission;
    submission.computeEdits = [edits = std::move(edits)] { return edits; };
    auto submitting = submit(std::move(submission));
    co_await submitting;
}

QCoro::Task<void>
AnnotationModificationsSubmissionCubit::submit(AnnotationModificationsSubmission submission)
{
    if (isClosed())
        co_return;
    m_waiting.push_back(std::move(submission));
    if (m_sending)
        co_return;
    m_sending = true;
    QPointer self(this);
    while (!m_waiting.empty()) {
        AnnotationModificationsSubmission next = std::move(m_waiting.front());
        m_waiting.pop_front();
        auto sending = send(std::move(next));
        const bool open = co_await sending;
        if (!open || !self || isClosed())
            co_return;
    }
    m_sending = false;
}

QCoro::Task<bool>
AnnotationModificationsSubmissionCubit::send(AnnotationModificationsSubmission submission)
{
    std::vector<DatasetObjectEdition> edits;
    try {
        edits = submission.computeEdits();
    } catch (...) {
        kestrum::telemetry::debugPrintException(std::current_exception());
        emit({EditionsResource::failed(std::current_exception())});
        co_return true;
    }
    if (edits.empty()) {
        emit({EditionsResource::failed(
            std::make_exception_ptr(NoModificationsToSubmitException()))});
        co_return true;
    }
    emit({EditionsResource::loading()});

    QPointer self(this);
    std::vector<DatasetObjectEdition> returned;
    std::exception_ptr failure;
    try {
        auto request =
            m_repository.bulkEditDatasetAnnotations(std::move(edits), m_datasetOrSliceId);
        returned = co_await request;
    } catch (...) {
        failure = std::current_exception();
        kestrum::telemetry::debugPrintException(failure);
    }
    if (!self || isClosed())
        co_return false;
    if (failure) {
        emit({EditionsResource::failed(failure)});
        co_return true;
    }
    if (submission.onAccepted) {
        try {
            submission.onAccepted(returned);
        } catch (...) {
            kestrum::telemetry::debugPrintException(std::current_exception());
        }
        if (!self || isClosed())
            co_return false;
    }
    emit({EditionsResource::value(std::move(returned))});
    co_return true;
}

} // namespace annotation_editor
