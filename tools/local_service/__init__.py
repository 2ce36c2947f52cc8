"""A development stand-in for the service, the identity provider and storage on 127.0.0.1."""
