"""Tokens of one run: identity tokens from the provider and the service's user tokens."""

import secrets
import threading


class Sessions:
    def __init__(self):
        self._lock = threading.Lock()
        self._identity_tokens = {}  # identity token -> e-mail
        self._user_tokens = set()

    def issue_identity_token(self, email):
        token = "local-id." + secrets.token_urlsafe(24)
        with self._lock:
            self._identity_tokens[token] = email
        return token

    def email_of_identity_token(self, token):
        with self._lock:
            return self._identity_tokens.get(token)

    def issue_user_token(self):
        token = secrets.token_urlsafe(32)
        with self._lock:
            self._user_tokens.add(token)
        return token

    def is_signed_in(self, authorization):
        """Whether an Authorization header ("JWT <token>") names a token of this run."""
        if not authorization:
            return False
        prefix, _, token = authorization.partition(" ")
        if prefix != "JWT":
            return False
        with self._lock:
            return token in self._user_tokens

    def sign_out(self, authorization):
        _, _, token = (authorization or "").partition(" ")
        with self._lock:
            self._user_tokens.discard(token)
