"""In-memory object storage: files under server-made keys, presigned upload forms and the
multipart form post that fills them. No request path ever reaches the disk."""

import base64
import gzip
import hashlib
import hmac
import re
import secrets
import threading

from .http_layer import Response, not_found

ACCESS_KEY_ID = "LOCALSTORAGEKEY"
_UPLOAD_PREFIX_LENGTH = 15  # "uploads/" + six characters + "/"
_BOUNDARY = re.compile(r'boundary="?([^";]+)"?')


def _storage_error(status, code, message):
    body = ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Error><Code>%s</Code>"
            "<Message>%s</Message></Error>" % (code, message)).encode("utf-8")
    return Response(status, body, "application/xml")


class StoredFile:
    def __init__(self, data, content_type, gzip_encoded):
        self.data = data
        self.content_type = content_type
        self.gzip_encoded = gzip_encoded  # data is gzip-compressed and served as such


def parse_multipart(content_type, body):
    """The parts of a multipart/form-data body: a list of (name, filename or None, bytes).

    Raises ValueError when the body is not such a form.
    """
    if not content_type or not content_type.startswith("multipart/form-data"):
        raise ValueError("not a multipart form")
    found = _BOUNDARY.search(content_type)
    if not found:
        raise ValueError("the form has no boundary")
    delimiter = b"--" + found.group(1).encode("latin-1")
    sections = body.split(delimiter)
    if len(sections) < 3 or not sections[-1].startswith(b"--"):
        raise ValueError("the form is not closed")
    parts = []
    for section in sections[1:-1]:
        if not section.startswith(b"\r\n") or not section.endswith(b"\r\n"):
            raise ValueError("a form part is malformed")
        head, separator, content = section[2:-2].partition(b"\r\n\r\n")
        if not separator:
            raise ValueError("a form part has no header end")
        disposition = ""
        for line in head.decode("latin-1").split("\r\n"):
            key, _, value = line.partition(":")
            if key.strip().lower() == "content-disposition":
                disposition = value
        name = re.search(r'\bname="([^"]*)"', disposition)
        if not name:
            raise ValueError("a form part has no name")
        filename = re.search(r'\bfilename="([^"]*)"', disposition)
        parts.append((name.group(1), filename.group(1) if filename else None, content))
    return parts


class Storage:
    """Files by key, served at <base>/<key>; uploads only through forms it handed out."""

    def __init__(self, log):
        self._log = log
        self._lock = threading.Lock()
        self._files = {}
        self._forms = {}  # policy -> key
        self._secret = secrets.token_bytes(32)
        self._upload_listeners = []
        self.base_url = ""  # set once the listener's port is known, ends with "/"

    def put(self, key, data, content_type="application/octet-stream", gzip_encoded=False):
        with self._lock:
            self._files[key] = StoredFile(data, content_type, gzip_encoded)

    def get(self, key):
        with self._lock:
            return self._files.get(key)

    def url(self, key):
        return self.base_url + key

    def on_upload(self, listener):
        """listener(key, data) runs after each accepted upload; it may refuse with ValueError."""
        self._upload_listeners.append(listener)

    def presigned_form(self, object_path):
        """A form that lets one post store "uploads/<token>/<object_path>"."""
        key = "uploads/%s/%s" % (secrets.token_hex(3), object_path)
        assert len(key) - len(object_path) == _UPLOAD_PREFIX_LENGTH
        policy = base64.b64encode(("{\"key\":\"%s\",\"nonce\":\"%s\"}" % (
            key, secrets.token_hex(8))).encode("utf-8")).decode("ascii")
        signature = base64.b64encode(
            hmac.new(self._secret, policy.encode("ascii"), hashlib.sha1).digest()).decode("ascii")
        with self._lock:
            self._forms[policy] = key
        return {"method": "POST", "url": self.base_url.rstrip("/"),
                "fields": {"key": key, "AWSAccessKeyId": ACCESS_KEY_ID, "policy": policy,
                           "signature": signature}}

    def handle(self, request, relative_path):
        """Answers a request whose path below the storage base is relative_path."""
        if request.method in ("GET", "HEAD") and relative_path:
            return self._serve(request, relative_path)
        if request.method == "POST" and not relative_path:
            return self._accept_post(request)
        return not_found(request, self._log)

    def _serve(self, request, key):
        stored = self.get(key)
        if stored is None:
            return _storage_error(404, "NoSuchKey", "The specified key does not exist.")
        accepts_gzip = "gzip" in (request.headers.get("Accept-Encoding") or "")
        if stored.gzip_encoded and accepts_gzip:
            return Response(200, stored.data, stored.content_type,
                            {"Content-Encoding": "gzip"})
        if stored.gzip_encoded:
            return Response(200, gzip.decompress(stored.data), stored.content_type)
        return Response(200, stored.data, stored.content_type)

    def _accept_post(self, request):
        try:
            parts = parse_multipart(request.headers.get("Content-Type"), request.body)
        except ValueError as error:
            self._log("refused a storage post: %s" % error)
            return _storage_error(400, "MalformedPOSTRequest", str(error))
        fields = {name: content for name, filename, content in parts if filename is None}
        files = [content for name, filename, content in parts if name == "file"]
        missing = [name for name in ("key", "AWSAccessKeyId", "policy", "signature")
                   if name not in fields]
        if missing or len(files) != 1:
            return _storage_error(400, "InvalidArgument",
                                  "The form needs key, AWSAccessKeyId, policy, signature "
                                  "and one file.")
        policy = fields["policy"].decode("latin-1")
        key = fields["key"].decode("utf-8", "replace")
        expected = base64.b64encode(
            hmac.new(self._secret, policy.encode("latin-1"), hashlib.sha1).digest())
        with self._lock:
            form_key = self._forms.get(policy)
        if (form_key != key or fields["AWSAccessKeyId"] != ACCESS_KEY_ID.encode("ascii")
                or not hmac.compare_digest(expected, fields["signature"])):
            return _storage_error(403, "AccessDenied", "The form does not match a policy.")
        data = files[0]
        try:
            for listener in self._upload_listeners:
                listener(key, data)
        except ValueError as error:
            self._log("refused the upload of %s: %s" % (key, error))
            return _storage_error(400, "InvalidArgument", str(error))
        with self._lock:
            self._forms.pop(policy, None)
            self._files[key] = StoredFile(data, "application/octet-stream", False)
        return Response(204, b"")
