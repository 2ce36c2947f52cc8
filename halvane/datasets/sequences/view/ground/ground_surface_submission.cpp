#include "halvane/datasets/sequences/view/ground/ground_surface_submission.h"

#include "halvane/common/errors/error_sanitizer.h"
#include "halvane/datasets/sequences/cubit/ground_reconstruction_cubit.h"
#include "halvane/datasets/sequences/cubit/lidar_sequence_data_loader_state.h"
#include "halvane/datasets/sequences/data/ground_klg.h"

#include <kestrum_common/ground/ground_surface.h>
#include <kestrum_telemetry/kestrum_telemetry_logger.h>
#include <kestrum_ui_kit/dialogs/ks_confirm_dialog.h>
#include <kestrum_ui_kit/dialogs/ks_dialog.h>
#include <kestrum_ui_kit/dialogs/ks_snackbar.h>

#include <QCoroSignal>
#include <QCoroTimer>
#include <QWidget>

namespace halvane::sequences {

QString incompleteGroundConfirmationMessage(const QStringList &issues)
{
    return QStringLiteral("This ground was built while ") + issues.join(QStringLiteral(" and ")) +
           QStringLiteral(". The saved surface covers the whole sequence, so areas outside the "
                          "reconstructed frames may be missing or inaccurate for downstream tools "
                          "(height-above-ground, snapping). Save anyway?");
}

QCoro::Task<bool> confirmSaveIncompleteGround(QWidget *context, QStringList issues)
{
    using namespace kestrum::ui_kit;
    auto confirmed = std::make_shared<bool>(false);
    KsConfirmDialogOptions options;
    options.title = QStringLiteral("Save ground from an incomplete sequence?");
    options.message = incompleteGroundConfirmationMessage(issues);
    options.confirmText = QStringLiteral("Save anyway");
    options.cancelText = QStringLiteral("Cancel");
    options.onConfirm = [confirmed](const std::optional<QString> &) { *confirmed = true; };
    QPointer<KsDialogRoute> route = showKsDialog(
        [options](KsDialogRoute &route) -> QWidget * {
            auto *dialog = new KsConfirmDialog(route, options);
            dialog->setObjectName(QStringLiteral("hv-datasets-sequences-incomplete-ground-dialog"));
            return dialog;
        },
        context, KsDialogSize::sm);
    if (!route)
        co_return false;
    if (route->isOpen())
        co_await qCoro(route.data(), &KsDialogRoute::closed);
    // The dialog closes before it runs its confirm callback: read the answer one turn later.
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    co_return *confirmed;
}

GroundSurfaceSubmission::GroundSurfaceSubmission(GroundSurfaceSubmissionInputs inputs,
                                                 QWidget *context, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs)), m_context(context)
{
    if (!m_inputs.showSnackbar) {
        m_inputs.showSnackbar =
            [context = QPointer<QWidget>(context)](const QString &message,
                                                   kestrum::ui_kit::KsFeedbackVariant kind) {
                if (context)
                    kestrum::ui_kit::showKsSnackbar(context, message, kind);
            };
    }
    if (!m_inputs.confirmIncomplete) {
        m_inputs.confirmIncomplete =
            [context = QPointer<QWidget>(context)](QStringList issues) -> QCoro::Task<bool> {
            if (!context)
                co_return false;
            co_return co_await confirmSaveIncompleteGround(context, std::move(issues));
        };
    }
}

QStringList GroundSurfaceSubmission::loadIssues(const LidarSequenceDataLoaderState &state)
{
    return loadIssues(state.isFullSequenceLoaded(), state.failedFrameCount());
}

QStringList GroundSurfaceSubmission::loadIssues(bool fullSequenceLoaded, int failedFrameCount)
{
    QStringList issues;
    if (!fullSequenceLoaded)
        issues.push_back(
            QStringLiteral("only part of the sequence is loaded (a frame-load filter is active)"));
    if (failedFrameCount > 0)
        issues.push_back(QString::number(failedFrameCount) +
                         QStringLiteral(" frame(s) failed to load"));
    return issues;
}

QCoro::Task<void> GroundSurfaceSubmission::onUserSubmitsGroundReconstruction(
    std::shared_ptr<const kestrum::common::GroundSurface> surface)
{
    using kestrum::ui_kit::KsFeedbackVariant;
    if (!surface || surface->isEmpty()) {
        m_inputs.showSnackbar(
            QStringLiteral("No ground surface to submit — press Generate ground first"),
            KsFeedbackVariant::error);
        co_return;
    }
    if (surface->observedCellCount() == 0) {
        m_inputs.showSnackbar(
            QStringLiteral("The reconstructed ground has no observed cells — loosen the "
                           "parameters (larger cell size, lower min points, wider distance limits) "
                           "and regenerate before saving"),
            KsFeedbackVariant::error);
        co_return;
    }
    const QStringList issues = m_inputs.loadIssues ? m_inputs.loadIssues() : QStringList{};
    if (issues.isEmpty()) {
        co_await persistGroundSurface(std::move(surface));
        co_return;
    }
    QPointer<GroundSurfaceSubmission> self(this);
    try {
        const bool confirmed = co_await m_inputs.confirmIncomplete(issues);
        if (!self || !confirmed || !m_context)
            co_return;
        co_await persistGroundSurface(std::move(surface));
    } catch (...) {
        kestrum::telemetry::debugPrintException(std::current_exception());
    }
}

QCoro::Task<void> GroundSurfaceSubmission::persistGroundSurface(
    std::shared_ptr<const kestrum::common::GroundSurface> surface)
{
    using kestrum::ui_kit::KsFeedbackVariant;
    const auto frameKey = m_inputs.firstFrameKey ? m_inputs.firstFrameKey() : std::nullopt;
    if (!m_inputs.datasetId || !frameKey || !surface || !m_inputs.groundReconstruction) {
        m_inputs.showSnackbar(
            QStringLiteral("Cannot save ground: missing dataset or frame context"),
            KsFeedbackVariant::error);
        co_return;
    }
    QPointer<GroundSurfaceSubmission> self(this);
    QPointer<GroundReconstructionCubit> ground(m_inputs.groundReconstruction);
    const auto &groundState = ground->state();
    const bool stale = groundState.stale;
    const QString stamp =
        stale && groundState.savedCalibrationStamp
            ? *groundState.savedCalibrationStamp
            : (m_inputs.fullSequenceCalibrationStamp ? m_inputs.fullSequenceCalibrationStamp()
                                                     : QString());
    try {
        QByteArray bytes = ground_klg::encode(*surface, stamp);
        co_await m_inputs.upload(*m_inputs.datasetId, *frameKey, std::move(bytes),
                                 m_inputs.sequenceKey);
        if (!self || !m_context || !ground)
            co_return;
        ground->applySavedSurface(surface, stamp, stale, true);
    } catch (...) {
        const auto error = std::current_exception();
        kestrum::telemetry::debugPrintException(error);
        if (self && m_context)
            m_inputs.showSnackbar(QStringLiteral("Failed to save ground: ") +
                                      ErrorSanitizer::sanitize(error),
                                  KsFeedbackVariant::error);
        co_return;
    }
    const QString cells = QString::number(surface->observedCellCount());
    m_inputs.showSnackbar(
        stale ? QStringLiteral("Ground saved (") + cells +
                    QStringLiteral(" cells) — still flagged for calibration review; press "
                                   "Generate to rebuild against the current calibration")
              : QStringLiteral("Ground saved (") + cells + QStringLiteral(" cells)"),
        KsFeedbackVariant::success);
}

} // namespace halvane::sequences
