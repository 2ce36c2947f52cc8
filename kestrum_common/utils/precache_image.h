#pragma once

#include "kestrum_core/time/clock.h"

#include <QImage>
#include <QString>

#include <QCoroTask>

#include <functional>

namespace kestrum::common {

// A source of a decoded image: its text form for messages and the load itself.
struct ImageProvider
{
    QString description;
    std::function<QCoro::Task<QImage>()> load;
};

// Loads the image, retrying a failed attempt after 100 ms, at most four attempts in all. Each
// retry prints "Failed to precache and return <provider>. Retrying in 0:00:00.100000."; the
// last failure is reported to the debug log and rethrown.
QCoro::Task<QImage> precacheAndReturnImage(ImageProvider provider,
                                           core::Clock &clock = core::Clock::system());

} // namespace kestrum::common
