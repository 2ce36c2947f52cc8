#include "halvane/app/common_navigator_hv.h"

#include "halvane/routing/navigation.h"
#include "halvane/routing/route_paths.h"

#include "kestrum_api/models/article_retrieve.h"
#include "kestrum_api/models/learning_module.h"
#include "kestrum_telemetry/kestrum_telemetry_logger.h"
#include "kestrum_ui_kit/dialogs/ks_dialog.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace halvane {

namespace {

constexpr auto kPushedPageKey = "hv-pushed-page";

QWidget *windowOf(QObject *context)
{
    for (QObject *object = context; object; object = object->parent())
        if (auto *widget = qobject_cast<QWidget *>(object))
            return widget->window();
    return nullptr;
}

// A page pushed over the whole window: its content centred, at most 800 wide.
class PushedPage final : public QWidget
{
public:
    PushedPage(QWidget *content, QWidget *window) : QWidget(window), m_content(content)
    {
        setObjectName(QString::fromLatin1(kPushedPageKey));
        setAutoFillBackground(true);
        content->setParent(this);
        window->installEventFilter(this);
        setGeometry(window->rect());
        layoutContent();
        show();
        raise();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parent() && event->type() == QEvent::Resize) {
            setGeometry(parentWidget()->rect());
            layoutContent();
        }
        return QWidget::eventFilter(watched, event);
    }
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        layoutContent();
    }

private:
    void layoutContent()
    {
        if (!m_content)
            return;
        const int width = CommonNavigatorHv::whileGoneWidth(this->width());
        m_content->setGeometry((this->width() - width) / 2, 0, width, height());
    }

    QPointer<QWidget> m_content;
};

} // namespace

CommonNavigatorHv::CommonNavigatorHv(PageMakers makers) : m_makers(std::move(makers)) {}

QString CommonNavigatorHv::sessionUidOf(const QVariant &session)
{
    if (session.typeId() == QMetaType::QString)
        return session.toString();
    const QVariantMap map = session.toMap();
    const QVariant claimed = map.value(QStringLiteral("claimedSession"));
    if (claimed.isValid())
        return claimed.toMap().value(QStringLiteral("uid")).toString();
    return map.value(QStringLiteral("uid")).toString();
}

std::optional<QUuid> CommonNavigatorHv::parseSessionUid(const QString &uid)
{
    const QUuid parsed = QUuid::fromString(uid);
    if (parsed.isNull())
        return std::nullopt;
    return parsed;
}

int CommonNavigatorHv::whileGoneWidth(int available)
{
    return std::max(0, std::min(available, kWhileGoneMaxWidth));
}

void CommonNavigatorHv::goToArticle(QObject *context, const kestrum::api::ArticleRetrieve &article)
{
    QWidget *window = windowOf(context);
    if (!window || !m_makers.article)
        return;
    const auto make = m_makers.article;
    kestrum::ui_kit::showKsDialog(
        [make, article](kestrum::ui_kit::KsDialogRoute &) { return make(article); }, window,
        kestrum::ui_kit::KsDialogSize::lg);
}

void CommonNavigatorHv::goToLearning(QObject *context, const kestrum::api::LearningModule &module)
{
    closeAllPopups(context);
    if (!module.uid) {
        kestrum::telemetry::debugPrintAndCaptureMessage(
            QStringLiteral("goToLearning: a learning module without uid"));
        return;
    }
    if (m_makers.preloadLearningModule)
        m_makers.preloadLearningModule(context, module);
    if (Navigation *navigation = Navigation::of(context))
        navigation->pushRoute(makeRoutePath<LearningModuleDetailsPath>(*module.uid));
}

void CommonNavigatorHv::goToSessionCompletedPage(QObject *context, const QVariant &sessionData)
{
    QWidget *window = windowOf(context);
    if (!window || !m_makers.sessionCompleted)
        return;
    const std::optional<QUuid> uid = parseSessionUid(sessionUidOf(sessionData));
    if (!uid) {
        kestrum::telemetry::debugPrintAndCaptureMessage(
            QStringLiteral("goToSessionCompletedPage: the session uid is not a UUID"));
        return;
    }
    const auto make = m_makers.sessionCompleted;
    kestrum::ui_kit::showKsDialog(
        [make, sessionData, uid](kestrum::ui_kit::KsDialogRoute &) {
            return make(sessionData, *uid);
        },
        window, kestrum::ui_kit::KsDialogSize::lg);
}

void CommonNavigatorHv::goToSessionWorkReplacingCurrentPage(QObject *context,
                                                            const QVariant &activeSession)
{
    closeAllPopups(context);
    const std::optional<QUuid> uid = parseSessionUid(sessionUidOf(activeSession));
    if (!uid) {
        kestrum::telemetry::debugPrintAndCaptureMessage(
            QStringLiteral("goToSessionWorkReplacingCurrentPage: the session uid is not a UUID"));
        return;
    }
    if (Navigation *navigation = Navigation::of(context))
        navigation->go(SessionDetailsPath(*uid));
}

void CommonNavigatorHv::goToWhileGonePage(QObject *context, QObject *activeSessionHolder,
                                          QObject *taskSubmissionHolder,
                                          const QVariant &sessionData)
{
    QWidget *window = windowOf(context);
    if (!window || !m_makers.whileGone)
        return;
    QWidget *content =
        m_makers.whileGone(activeSessionHolder, sessionUidOf(sessionData), taskSubmissionHolder);
    if (content)
        new PushedPage(content, window);
}

void CommonNavigatorHv::showSessionExpiredPopup(QObject *context)
{
    QWidget *window = windowOf(context);
    if (!window || !m_makers.sessionExpired)
        return;
    kestrum::ui_kit::KsDialogOptions options;
    options.barrierDismissible = false;
    const auto make = m_makers.sessionExpired;
    kestrum::ui_kit::showKsDialog([make](kestrum::ui_kit::KsDialogRoute &) { return make(); },
                                  window, kestrum::ui_kit::KsDialogSize::md, options);
}

void CommonNavigatorHv::closeAllPopups(QObject *context)
{
    QWidget *window = windowOf(context);
    if (!window)
        return;
    const auto routes =
        window->findChildren<kestrum::ui_kit::KsDialogRoute *>(Qt::FindDirectChildrenOnly);
    for (kestrum::ui_kit::KsDialogRoute *route : routes)
        if (route->isOpen())
            route->close();
    const auto pages = window->findChildren<QWidget *>(QString::fromLatin1(kPushedPageKey),
                                                       Qt::FindDirectChildrenOnly);
    for (QWidget *page : pages) {
        page->hide();
        page->deleteLater();
    }
}

} // namespace halvane
