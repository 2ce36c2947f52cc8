#include "kestrum_common/utils/customer_specific_checks.h"

#include "kestrum_core/settings/env.h"

#include <QRegularExpression>

namespace kestrum::common {

namespace {

// Customer data (deployment values): where Ombrel's images are stored and served from.
bool containsConfigured(const QString &text, const QString &configured)
{
    return !configured.isEmpty() && text.contains(configured);
}

const QRegularExpression &ombrelBatchPattern()
{
    static const QRegularExpression pattern(QStringLiteral("batch[-_]\\d+[-_](sf|lane)[-_]bev"));
    return pattern;
}

} // namespace

bool CustomerSpecificChecks::isOmbrelImage(const std::optional<QString> &imageNameOrUrl)
{
    if (!imageNameOrUrl)
        return false;
    const QString &text = *imageNameOrUrl;
    return ombrelBatchPattern().match(text).hasMatch() || containsConfigured(text, core::Env::ombrelStorageBucket()) ||
           containsConfigured(text, core::Env::ombrelImageHost()) ||
           containsConfigured(text, core::Env::ombrelTestDataPath());
}

} // namespace kestrum::common
