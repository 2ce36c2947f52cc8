"""The identity provider's passwordless endpoints: a code "sent" by e-mail or SMS, exchanged
for an identity token and a refresh token.

Only the configured user and code sign in; the code is printed at start instead of sent.
"""

import secrets

from .http_layer import json_response, not_found

PASSWORDLESS_GRANT = "http://auth0.com/oauth/grant-type/passwordless/otp"


class IdentityProvider:
    def __init__(self, sessions, email, code, log):
        self._sessions = sessions
        self._email = email
        self._code = code
        self._log = log

    def handle(self, request):
        if request.method == "POST" and request.path == "/passwordless/start":
            return self._start(request)
        if request.method == "POST" and request.path == "/oauth/token":
            return self._token(request)
        return not_found(request, self._log)

    def _start(self, request):
        body = request.json_body()
        if not isinstance(body, dict) or body.get("send") != "code":
            return json_response(400, {"error": "bad.request",
                                       "error_description": "Expected a code request."})
        connection = body.get("connection")
        user = body.get("email") if connection == "email" else body.get("phone_number")
        if connection not in ("email", "sms") or not isinstance(user, str) or not user:
            return json_response(400, {"error": "bad.connection",
                                       "error_description": "Unknown connection or user."})
        # Like a real provider, any address gets an answer; only the configured one signs in.
        return json_response(200, {"_id": secrets.token_hex(8), connection: user,
                                   "email_verified": False})

    def _token(self, request):
        body = request.json_body()
        if not isinstance(body, dict) or body.get("grant_type") != PASSWORDLESS_GRANT:
            return json_response(400, {"error": "unsupported_grant_type",
                                       "error_description": "Expected a one-time-code grant."})
        user = body.get("username")
        if user != self._email or body.get("otp") != self._code:
            return json_response(403, {"error": "invalid_grant",
                                       "error_description": "Wrong email or verification code."})
        id_token = self._sessions.issue_identity_token(user)
        return json_response(200, {"access_token": secrets.token_urlsafe(24),
                                   "id_token": id_token,
                                   "refresh_token": secrets.token_urlsafe(24),
                                   "scope": body.get("scope", ""), "expires_in": 86400,
                                   "token_type": "Bearer"})
