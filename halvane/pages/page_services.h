#pragma once

#include <QString>
#include <QUrl>

#include <functional>

namespace halvane {

// What pages of the page table that have no services of their own use of the app: the
// sign-out, the support address (a deployment value; empty when none) and the opener of
// outside links. The app registers them once; without them the operations do nothing.
struct PageServices
{
    std::function<void()> logout;
    QString supportAddress;
    std::function<void(const QUrl &)> openUrl;
};

// The services every page made from now on reaches; null clears them. Not owned.
void setPageServices(const PageServices *services);
[[nodiscard]] const PageServices *pageServices();

} // namespace halvane
