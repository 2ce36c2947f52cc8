#include "kestrum_common/utils/customer_specific_checks.h"

#include <QRegularExpression>

namespace kestrum::common {

namespace {

// Customer data: where Ombrel's images are stored and served from.
const QString kOmbrelStorageBucket = QStringLiteral("ombrel-sensor-data");
const QString kOmbrelImageHost = QStringLiteral("images.ombrel.com");
const QString kOmbrelTestDataPath = QStringLiteral("/ombrel/test-data/");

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
    return ombrelBatchPattern().match(text).hasMatch() || text.contains(kOmbrelStorageBucket) ||
           text.contains(kOmbrelImageHost) || text.contains(kOmbrelTestDataPath);
}

} // namespace kestrum::common
