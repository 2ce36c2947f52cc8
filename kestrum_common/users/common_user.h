#pragma once

#include "kestrum_api/models/user.h"
#include "kestrum_api/runtime/api_json.h"

#include <QString>

#include <optional>

namespace kestrum::common {

// The signed-in user as shared code sees it: the service record and what is derived from it.
class CommonUser
{
public:
    explicit CommonUser(api::User user);

    [[nodiscard]] const api::User &user() const { return m_user; }
    // The user's id; std::logic_error for a record without one.
    [[nodiscard]] QString uid() const;
    // Lesson uid -> result: the annotator profile's training results when they are a map,
    // otherwise an empty map.
    [[nodiscard]] api::JsonObject trainingResults() const;
    // Machine-made boxes nobody has touched are highlighted for staff and QC reviewers.
    [[nodiscard]] bool shouldSeeNotEditedAnnotations() const;

    bool operator==(const CommonUser &other) const { return m_user == other.m_user; }

private:
    api::User m_user;
};

// Rendering switches of the 2D polyline editor, for an optional signed-in user.
[[nodiscard]] bool shouldHighlightDuplicated2dPolylinePoints(const std::optional<CommonUser> &user);
[[nodiscard]] bool shouldShowPolylineArrows(const std::optional<CommonUser> &user);

} // namespace kestrum::common
