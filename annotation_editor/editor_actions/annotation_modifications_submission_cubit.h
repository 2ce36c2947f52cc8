#pragma once

#include "kestrum_api/models/dataset_object_edition.h"
#include "kestrum_common/tasks/dataset_bulk_edition_repository.h"
#include "kestrum_core/async/async_resource.h"
#include "kestrum_core/state/cubit.h"

#include <QCoroTask>

#include <deque>
#include <functional>
#include <stdexcept>
#include <vector>

namespace annotation_editor {

// A submission that carried no edits: the work has no changes, which is not a failed request.
class NoModificationsToSubmitException final : public std::runtime_error
{
public:
    NoModificationsToSubmitException() : std::runtime_error("No modifications to submit") {}
};

struct AnnotationModificationsSubmissionCubitState
{
    // The editions the service returned for the last successful submission, or the error of
    // the last failed one, and whether a request runs.
    kestrum::core::AsyncResource<std::vector<kestrum::api::DatasetObjectEdition>>
        submissionResource;

    bool operator==(const AnnotationModificationsSubmissionCubitState &) const = default;
};

// One submission of the 3D editor's work.
struct AnnotationModificationsSubmission
{
    // Computes the edits when the request is about to go out, so that a submission that
    // waited behind another one is computed against what that one left.
    std::function<std::vector<kestrum::api::DatasetObjectEdition>()> computeEdits;
    // Called once the service accepted the edits, before the outcome is published (the caller
    // moves its baseline here; a failed submission never calls it).
    std::function<void(const std::vector<kestrum::api::DatasetObjectEdition> &)> onAccepted;
};

// Sends the 3D editor's object edits of a dataset or slice to the service, one bulk request
// at a time, and keeps the outcome of the last one.
//
// A submission made while a request runs is not dropped: it waits and goes out after that
// answer, in call order. Results that arrive after close are dropped, and nothing waiting is
// sent any more.
class AnnotationModificationsSubmissionCubit final
    : public kestrum::core::Cubit<AnnotationModificationsSubmissionCubitState>
{
public:
    AnnotationModificationsSubmissionCubit(
        kestrum::common::DatasetOrSliceId datasetOrSliceId,
        kestrum::common::DatasetBulkEditionRepository &repository, QObject *parent = nullptr);

    // Submits fixed edits; an empty list ends in the NoModificationsToSubmitException error.
    // The task ends when this call's request (and any that waited behind it) answered, or at
    // once when it was queued behind a running one.
    QCoro::Task<void> submitModifications(std::vector<kestrum::api::DatasetObjectEdition> edits);
    QCoro::Task<void> submit(AnnotationModificationsSubmission submission);

    // Submissions waiting for the running request to answer.
    [[nodiscard]] std::size_t waitingSubmissions() const { return m_waiting.size(); }

private:
    // Sends one submission; false when the holder was closed meanwhile.
    QCoro::Task<bool> send(AnnotationModificationsSubmission submission);

    kestrum::common::DatasetOrSliceId m_datasetOrSliceId;
    kestrum::common::DatasetBulkEditionRepository &m_repository;
    std::deque<AnnotationModificationsSubmission> m_waiting;
    bool m_sending = false;
};

} // namespace annotation_editor
