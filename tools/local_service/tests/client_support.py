"""A small HTTP client for the tests, and an in-process service on free ports."""

import gzip
import io
import json
import unittest
import urllib.error
import urllib.request

from local_service.cli import LocalService
from local_service.identity_provider import PASSWORDLESS_GRANT


class Answer:
    def __init__(self, status, headers, body):
        self.status = status
        self.headers = headers
        self.body = body

    def json(self):
        return json.loads(self.body.decode("utf-8"))


def call(method, url, body=None, headers=None):
    if isinstance(body, (dict, list)):
        body = json.dumps(body).encode("utf-8")
        headers = dict(headers or {}, **{"Content-Type": "application/json"})
    request = urllib.request.Request(url, data=body, method=method, headers=headers or {})
    try:
        with urllib.request.urlopen(request, timeout=10) as response:
            return Answer(response.status, response.headers, response.read())
    except urllib.error.HTTPError as error:
        return Answer(error.code, error.headers, error.read())


def multipart(fields, file_bytes, boundary="----local-service-test"):
    out = io.BytesIO()
    for name, value in fields:
        out.write(("--%s\r\nContent-Disposition: form-data; name=\"%s\"\r\n\r\n%s\r\n"
                   % (boundary, name, value)).encode("utf-8"))
    if file_bytes is not None:
        out.write(("--%s\r\nContent-Disposition: form-data; name=\"file\"; filename=\"blob\"\r\n"
                   "Content-Type: application/octet-stream\r\n\r\n" % boundary).encode("utf-8"))
        out.write(file_bytes + b"\r\n")
    out.write(("--%s--\r\n" % boundary).encode("utf-8"))
    return out.getvalue(), "multipart/form-data; boundary=%s" % boundary


class QuietLog:
    def __init__(self):
        self.lines = []

    def __call__(self, text):
        self.lines.append(text)


class RunningService:
    """A LocalService on free ports in this process, with helpers to sign in and call it."""

    email = "ann@local.test"
    code = "424242"

    def __init__(self):
        self.log = QuietLog()
        self.service = LocalService(0, 0, self.email, self.code, self.log)
        self.addresses = self.service.addresses
        self.sample = self.service.sample

    def stop(self):
        self.service.stop()

    def api(self, path):
        return self.addresses["service"] + path.lstrip("/")

    def identity(self, path):
        return "http://" + self.addresses["identity"] + path

    def exchange_code(self, code=None, username=None):
        return call("POST", self.identity("/oauth/token"), {
            "client_id": "local-client-id", "grant_type": PASSWORDLESS_GRANT,
            "username": username or self.email, "otp": code or self.code,
            "audience": "https://%s/api/v2/" % self.addresses["identity"],
            "scope": "openid profile offline_access email", "connection": "email",
            "realm": "email"})

    def sign_in(self):
        """The service token of a full e-mail-code sign-in."""
        identity_token = self.exchange_code().json()["id_token"]
        answer = call("POST", self.api("users/login/?type=coworker"),
                      ("id_token=" + identity_token).encode("ascii"),
                      {"Content-Type": "application/x-www-form-urlencoded"})
        return answer.json()["id_token"]

    def authorized(self, token):
        return {"Authorization": "JWT " + token}

    def sequence_path(self):
        return "datasets/local/sample-lidar/sequences/%s/" % self.sample.sequence_uid


def fetch_storage(url):
    """A storage file as the app receives it: gzip transfer encoding undone."""
    answer = call("GET", url, headers={"Accept-Encoding": "gzip"})
    body = answer.body
    if answer.headers.get("Content-Encoding") == "gzip":
        body = gzip.decompress(body)
    return Answer(answer.status, answer.headers, body)


class SignedInSampleTestCase(unittest.TestCase):
    """A service for the whole class, signed in, with the sample sequence as the service reads it."""

    @classmethod
    def setUpClass(cls):
        cls.running = RunningService()
        cls.headers = cls.running.authorized(cls.running.sign_in())
        cls.sequence = call("GET", cls.running.api(cls.running.sequence_path()),
                            headers=cls.headers).json()

    @classmethod
    def tearDownClass(cls):
        cls.running.stop()
