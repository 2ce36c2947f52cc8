"""The HTTP plumbing shared by the three listeners: requests, answers, size caps and logging."""

import http.server
import json
import re
import sys
import threading
import urllib.parse

MAX_BODY_BYTES = 64 * 1024 * 1024  # a labels file of a large frame fits; nothing bigger
SOCKET_TIMEOUT_SECONDS = 120  # a client that stops sending, or an idle connection, is dropped


class Request:
    def __init__(self, method, path, query, headers, body):
        self.method = method
        self.path = path  # percent-decoded path, without the query
        self.query = query  # dict of text to list of texts
        self.headers = headers
        self.body = body

    def query_value(self, key, default=None):
        values = self.query.get(key)
        return values[0] if values else default

    def json_body(self):
        """The body as JSON; None when it is empty or no JSON."""
        if not self.body:
            return None
        try:
            return json.loads(self.body.decode("utf-8"))
        except (UnicodeDecodeError, ValueError):
            return None

    def form_body(self):
        """A URL-encoded form body as a dict of text to text (first value of each key)."""
        try:
            text = self.body.decode("utf-8")
        except UnicodeDecodeError:
            return {}
        return {key: values[0] for key, values in urllib.parse.parse_qs(text).items()}


class Response:
    def __init__(self, status, body=b"", content_type="application/json", headers=None):
        self.status = status
        self.body = body
        self.content_type = content_type
        self.headers = dict(headers or {})


def json_response(status, value, headers=None):
    body = json.dumps(value, separators=(",", ":"), ensure_ascii=False).encode("utf-8")
    return Response(status, body, "application/json", headers)


def not_found(request, log):
    log("no route for %s %s" % (request.method, request.path))
    return json_response(404, {"detail": "Not found."})


class Logger:
    """Writes "[local-service] ..." lines to standard error, one at a time."""

    def __init__(self, stream=None):
        self._stream = stream or sys.stderr
        self._lock = threading.Lock()

    def __call__(self, text):
        with self._lock:
            self._stream.write("[local-service] %s\n" % text)
            self._stream.flush()


def make_handler(application, log):
    """A request handler class that hands each request to application.handle(request)."""

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"
        server_version = "LocalService/1"
        timeout = SOCKET_TIMEOUT_SECONDS

        def log_message(self, format, *args):  # noqa: A002 - the base class's name
            pass

        def _handle(self):
            try:
                length = int(self.headers.get("Content-Length") or 0)
            except ValueError:
                length = -1
            if length < 0 or self.headers.get("Transfer-Encoding"):
                self._send(json_response(411, {"detail": "A body needs a Content-Length."}))
                self.close_connection = True
                return
            if length > MAX_BODY_BYTES:
                log("refused a body of %d bytes for %s %s" % (length, self.command,
                                                              self._path_only()))
                self._send(json_response(413, {"detail": "The body is too large."}))
                self.close_connection = True
                return
            try:
                body = self.rfile.read(length) if length else b""
            except OSError:  # the client stalled past the time-out or went away
                self.close_connection = True
                return
            if len(body) < length:
                self.close_connection = True
                return
            split = urllib.parse.urlsplit(self.path)
            # Repeated slashes count as one, as behind the usual front servers: the app joins
            # its base address ("…/api/") and "/users/login/" as texts.
            path = re.sub(r"/{2,}", "/", urllib.parse.unquote(split.path))
            request = Request(self.command, path,
                              urllib.parse.parse_qs(split.query, keep_blank_values=True),
                              self.headers, body)
            try:
                response = application.handle(request)
            except Exception as error:  # a fault in one route must not end the service
                log("error in %s %s: %r" % (request.method, request.path, error))
                response = json_response(500, {"detail": "Internal error."})
            self._send(response)

        def _path_only(self):
            return urllib.parse.urlsplit(self.path).path

        def _send(self, response):
            self.send_response(response.status)
            body = response.body
            if self.command == "HEAD" or response.status in (204, 304):
                self.send_header("Content-Length", "0")
                body = b""
            else:
                self.send_header("Content-Length", str(len(body)))
            if body:
                self.send_header("Content-Type", response.content_type)
            for key, value in response.headers.items():
                self.send_header(key, value)
            self.end_headers()
            if body:
                self.wfile.write(body)

        do_GET = do_POST = do_PATCH = do_PUT = do_DELETE = do_HEAD = _handle

    return Handler


class Listener:
    """One threaded HTTP server on 127.0.0.1 serving in its own thread."""

    def __init__(self, application, port, log):
        self._server = http.server.ThreadingHTTPServer(("127.0.0.1", port),
                                                       make_handler(application, log))
        self._server.daemon_threads = True
        self._thread = threading.Thread(target=self._server.serve_forever, daemon=True)

    @property
    def port(self):
        return self._server.server_address[1]

    def start(self):
        self._thread.start()

    def stop(self):
        self._server.shutdown()
        self._server.server_close()
