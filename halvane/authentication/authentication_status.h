#pragma once

namespace halvane::authentication {

// Produced only by AuthenticationRepository.
enum class AuthenticationStatus { authenticated, unauthenticated };

} // namespace halvane::authentication
