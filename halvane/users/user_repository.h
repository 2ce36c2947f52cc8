#pragma once

#include "kestrum_api/models/user.h"

#include <QString>

#include <QCoroTask>

namespace kestrum::api {
class Swagger;
}

namespace halvane::users {

// Other users, looked at by their user name.
class UserRepository
{
public:
    explicit UserRepository(kestrum::api::Swagger &swagger);

    // The public profile of the user: GET /users/@{name}/. A status outside 200-299 throws
    // ApiHttpException; an answer that is not a user record throws, and so does an empty
    // name or one of dots only.
    [[nodiscard]] QCoro::Task<kestrum::api::User> getUser(QString name);

private:
    kestrum::api::Swagger &m_swagger;
};

} // namespace halvane::users
