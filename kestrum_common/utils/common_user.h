#pragma once

#include <QString>

#include <optional>

namespace kestrum::common {

// The signed-in user as the shared package sees it; the app supplies the implementation.
class CommonUser
{
public:
    virtual ~CommonUser() = default;

    [[nodiscard]] virtual QString uid() const = 0;
    // The staff flag of the user record; absent when the record does not carry it.
    [[nodiscard]] virtual std::optional<bool> isStaff() const = 0;
    [[nodiscard]] virtual bool hasAnnotatorProfile() const = 0;
    // Whether annotations nobody has edited yet are highlighted for this user.
    [[nodiscard]] virtual bool shouldSeeNotEditedAnnotations() const = 0;
};

// Rendering switches of 2D polylines; both are false without a user.
[[nodiscard]] inline bool shouldShowPolylineArrows(const CommonUser *user)
{
    return user != nullptr && user->isStaff().value_or(false);
}

[[nodiscard]] inline bool shouldHighlightDuplicated2dPolylinePoints(const CommonUser *user)
{
    return user != nullptr && (user->isStaff().value_or(false) || user->hasAnnotatorProfile());
}

} // namespace kestrum::common
