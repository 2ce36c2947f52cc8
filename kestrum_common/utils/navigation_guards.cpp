#include "kestrum_common/utils/navigation_guards.h"

#include <QRegularExpression>
#include <QUrl>

#include <algorithm>

namespace kestrum::common {

QString toString(NavigationDecision decision)
{
    return decision == NavigationDecision::proceed ? QStringLiteral("NavigationDecision.proceed")
                                                   : QStringLiteral("NavigationDecision.block");
}

ConcurrentModificationError::ConcurrentModificationError()
    : std::runtime_error("Concurrent modification during iteration")
{}

NavigationGuards::GuardHandle NavigationGuards::addGuard(Guard guard)
{
    auto handle = std::make_shared<Guard>(std::move(guard));
    m_guards.push_back(handle);
    ++m_revision;
    return handle;
}

void NavigationGuards::removeGuard(const GuardHandle &guard)
{
    const auto it = std::find(m_guards.begin(), m_guards.end(), guard);
    if (it != m_guards.end()) {
        m_guards.erase(it);
        ++m_revision;
    }
}

QCoro::Task<NavigationDecision> NavigationGuards::canNavigate()
{
    const std::uint64_t revision = m_revision;
    const std::vector<GuardHandle> guards = m_guards;
    for (const GuardHandle &guard : guards) {
        const NavigationDecision decision = co_await (*guard)();
        if (m_revision != revision) {
            throw ConcurrentModificationError();
        }
        if (decision == NavigationDecision::block) {
            co_return NavigationDecision::block;
        }
    }
    co_return NavigationDecision::proceed;
}

namespace {

bool lastSegmentMatches(const QString &uri, const QRegularExpression &re)
{
    const QString path = QUrl(uri).path();
    const QString last = path.section(QLatin1Char('/'), -1);
    return !last.isEmpty() && re.match(last).hasMatch();
}

} // namespace

bool isSimpleImageFilenameUri(const QString &uri)
{
    static const QRegularExpression re(QStringLiteral("^.*\\.(jpg|jpeg|png|webp)$"));
    return lastSegmentMatches(uri, re);
}

bool isVideoFilenameUri(const QString &uri)
{
    static const QRegularExpression re(
        QStringLiteral("^.*\\.(mp4|webm|mkv|flv|vob|ogv|ogg|avi|mov|wmv|mpg|mpeg)$"));
    return lastSegmentMatches(uri, re);
}

} // namespace kestrum::common
