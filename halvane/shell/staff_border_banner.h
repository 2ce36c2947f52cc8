#pragma once

#include "kestrum_api/models/user.h"

#include <QColor>
#include <QString>

#include <optional>

namespace halvane {

// What the page frame's border banner shows for a signed-in user: staff and coworker sessions
// are marked; everybody else gets no text and the banner draws nothing.
struct StaffBorderBanner
{
    std::optional<QString> text;
    // Absent: the banner's default orange.
    std::optional<QColor> color;

    static constexpr QRgb kDefaultColor = 0xFFFF9800;
    static constexpr QRgb kStaffCoworkerColor = 0xFF50CC3D;
    static constexpr QRgb kCoworkerColor = 0xFFA422E1;

    // The identity part appears only while the staff-banner debug switch is on.
    [[nodiscard]] static StaffBorderBanner forUser(const kestrum::api::User &user,
                                                   bool showStaffBanner);
    // " [Native | No GPU]": where the app runs.
    [[nodiscard]] static QString platformSuffix();
    bool operator==(const StaffBorderBanner &) const = default;
};

} // namespace halvane
