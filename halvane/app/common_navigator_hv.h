#pragma once

#include "kestrum_common/utils/common_app_interfaces.h"

#include <QString>
#include <QUuid>
#include <QVariant>

#include <functional>
#include <optional>

class QObject;
class QWidget;

namespace halvane {

// The app's side of the shared package's navigation: the shared coworker screens ask for app
// pages and dialogs through it. It has no state.
//
// The pages it opens (article, session completed, while gone, session expired) belong to
// their own subsystems; each is made by a maker given here. Without one the operation opens
// nothing, and an operation that cannot run reports it to the debug log and returns.
class CommonNavigatorHv final : public kestrum::common::CommonNavigator
{
public:
    static constexpr int kWhileGoneMaxWidth = 800;

    struct PageMakers
    {
        std::function<QWidget *(const kestrum::api::ArticleRetrieve &article)> article;
        std::function<QWidget *(const QVariant &session, const QUuid &sessionUid)> sessionCompleted;
        std::function<QWidget *(QObject *activeSession, const QString &sessionUid,
                                QObject *taskSubmission)>
            whileGone;
        std::function<QWidget *()> sessionExpired;
        // Prepares the learning module's details state with the module already known.
        std::function<void(QObject *context, const kestrum::api::LearningModule &module)>
            preloadLearningModule;
    };

    explicit CommonNavigatorHv(PageMakers makers = {});

    void goToArticle(QObject *context, const kestrum::api::ArticleRetrieve &article) override;
    void goToLearning(QObject *context, const kestrum::api::LearningModule &module) override;
    void goToSessionCompletedPage(QObject *context, const QVariant &sessionData) override;
    void goToSessionWorkReplacingCurrentPage(QObject *context,
                                             const QVariant &activeSession) override;
    void goToWhileGonePage(QObject *context, QObject *activeSessionHolder,
                           QObject *taskSubmissionHolder, const QVariant &sessionData) override;
    void showSessionExpiredPopup(QObject *context) override;
    // Closes every dialog and pushed page of the context's window; the app's pages stay.
    void closeAllPopups(QObject *context) override;

    // The running session's uid: the text itself, or the "uid" of a map's "claimedSession"
    // (or the map's own "uid").
    [[nodiscard]] static QString sessionUidOf(const QVariant &session);
    // The uid as a UUID; none for a text that is not one.
    [[nodiscard]] static std::optional<QUuid> parseSessionUid(const QString &uid);
    // The while-gone page's width in the available width.
    [[nodiscard]] static int whileGoneWidth(int available);

private:
    PageMakers m_makers;
};

} // namespace halvane
