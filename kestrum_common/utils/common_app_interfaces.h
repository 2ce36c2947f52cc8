#pragma once

#include "kestrum_common/utils/tree_provider.h"

#include <QString>
#include <QVariantMap>
#include <QWidget>

#include <memory>
#include <optional>

namespace kestrum::api {
struct ArticleRetrieve;
struct LearningModule;
} // namespace kestrum::api

namespace kestrum::common {

// An analytics event raised by shared code.
struct CommonAnalyticsEvent
{
    QString name;
    QVariantMap properties;

    bool operator==(const CommonAnalyticsEvent &) const = default;
};

// The cuboid-clone event of the point-cloud editor: "cloneType" is "currentFrame" when only the
// current frame's cuboid was cloned, "entireTrack" when the whole track was.
[[nodiscard]] inline CommonAnalyticsEvent lidarCuboidCloneUsed(bool currentFrameOnly)
{
    return {QStringLiteral("LidarCuboidCloneUsed"),
            {{QStringLiteral("cloneType"),
              currentFrameOnly ? QStringLiteral("currentFrame") : QStringLiteral("entireTrack")}}};
}

// Analytics, implemented once by the app at the root of the object tree.
class CommonAnalytics
{
public:
    static constexpr const char *kProvidedKey = "kestrum.common.CommonAnalytics";
    virtual ~CommonAnalytics() = default;

    virtual void trackEvent(const CommonAnalyticsEvent &event) = 0;
    virtual void trackPlatformSpecificEvent(const QString &name, const QVariantMap &properties) = 0;

    // The nearest provided instance; none provided is a programming error (std::logic_error).
    [[nodiscard]] static CommonAnalytics &of(const QObject *context)
    {
        return requireProvided<CommonAnalytics>(context);
    }
};

// Navigation to app pages that shared code cannot name itself. The session payloads are the
// app's own values, passed through unchanged.
class CommonNavigator
{
public:
    static constexpr const char *kProvidedKey = "kestrum.common.CommonNavigator";
    virtual ~CommonNavigator() = default;

    virtual void goToArticle(QObject *context, const api::ArticleRetrieve &article) = 0;
    virtual void goToLearning(QObject *context, const api::LearningModule &module) = 0;
    virtual void goToSessionCompletedPage(QObject *context, const QVariant &sessionData) = 0;
    virtual void goToSessionWorkReplacingCurrentPage(QObject *context,
                                                     const QVariant &activeSession) = 0;
    virtual void goToWhileGonePage(QObject *context, QObject *activeSessionHolder,
                                   QObject *taskSubmissionHolder, const QVariant &sessionData) = 0;
    virtual void showSessionExpiredPopup(QObject *context) = 0;
    virtual void closeAllPopups(QObject *context) = 0;

    [[nodiscard]] static CommonNavigator &of(const QObject *context)
    {
        return requireProvided<CommonNavigator>(context);
    }
};

// Product-specific visual pieces that shared views ask for.
class ProductSpecificWidgetsBuilder
{
public:
    static constexpr const char *kProvidedKey = "kestrum.common.ProductSpecificWidgetsBuilder";
    virtual ~ProductSpecificWidgetsBuilder() = default;

    // The product's animated loading indicator, with an optional text under it.
    [[nodiscard]] virtual QWidget *
    animatedLoadingIndicator(const std::optional<QString> &text = std::nullopt,
                             QWidget *parent = nullptr) const = 0;

    [[nodiscard]] static ProductSpecificWidgetsBuilder &of(const QObject *context)
    {
        return requireProvided<ProductSpecificWidgetsBuilder>(context);
    }
};

} // namespace kestrum::common
