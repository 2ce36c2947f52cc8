#pragma once

#include "kestrum_api/models/user.h"
#include "kestrum_api/runtime/api_json.h"

#include <QString>

#include <optional>

namespace kestrum::common {

// The signed-in user as shared code sees it: the service record and what is derived from it.
// A value type; views that ask for the current user get a fresh copy or none.
class CommonUser
{
public:
    explicit CommonUser(api::User user);

    [[nodiscard]] const api::User &user() const { return m_user; }
    // The user's id; std::logic_error for a record without one.
    [[nodiscard]] QString uid() const;
    // The staff flag of the record; absent when the record does not carry it.
    [[nodiscard]] std::optional<bool> isStaff() const { return m_user.isStaff; }
    [[nodiscard]] bool hasAnnotatorProfile() const { return m_user.coworkerProfile != nullptr; }
    // Lesson uid -> result: the annotator profile's training results when they are a map,
    // otherwise an empty map.
    [[nodiscard]] api::JsonObject trainingResults() const;
    // Machine-made boxes nobody has touched are highlighted for staff and QC reviewers.
    [[nodiscard]] bool shouldSeeNotEditedAnnotations() const;

    bool operator==(const CommonUser &other) const { return m_user == other.m_user; }

private:
    api::User m_user;
};

// Rendering switches of the 2D polyline editor for the signed-in user, if any; both are false
// without a user.
[[nodiscard]] bool shouldHighlightDuplicated2dPolylinePoints(const std::optional<CommonUser> &user);
[[nodiscard]] bool shouldShowPolylineArrows(const std::optional<CommonUser> &user);

} // namespace kestrum::common
