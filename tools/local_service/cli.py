"""Starts the local service: the identity provider and the service (with storage) on
127.0.0.1, prints one JSON line with their addresses when ready, and serves until stopped."""

import argparse
import json
import signal
import sys
import threading

from .http_layer import Listener, Logger
from .identity_provider import IdentityProvider
from .sample_data import Sample
from .service_api import API_PREFIX, STORAGE_PREFIX, ServiceApi
from .sessions import Sessions
from .storage import Storage

DEFAULT_SERVICE_PORT = 8000  # the local deployment's serverApiUrl
DEFAULT_IDENTITY_PORT = 8001  # the local deployment's auth0Domain
DEFAULT_EMAIL = "local@halvane.test"
DEFAULT_CODE = "000000"


def parse_arguments(arguments):
    parser = argparse.ArgumentParser(
        prog="local_service",
        description="Serves sign-in, the service's calls, storage and a sample lidar sequence "
                    "on 127.0.0.1 for development and tests.")
    parser.add_argument("--port", type=int, default=DEFAULT_SERVICE_PORT,
                        help="service port; 0 picks free ports for both listeners "
                             "(default %(default)s)")
    parser.add_argument("--identity-port", type=int, default=None,
                        help="identity provider port (default %d, or free with --port 0)"
                             % DEFAULT_IDENTITY_PORT)
    parser.add_argument("--email", default=DEFAULT_EMAIL, help="the e-mail that signs in")
    parser.add_argument("--code", default=DEFAULT_CODE, help="the one-time code that signs in")
    parser.add_argument("--exit-with-stdin", action="store_true",
                        help="stop when standard input closes (for a parent process)")
    options = parser.parse_args(arguments)
    if options.identity_port is None:
        options.identity_port = 0 if options.port == 0 else DEFAULT_IDENTITY_PORT
    for port in (options.port, options.identity_port):
        if not 0 <= port <= 65535:
            parser.error("a port lies between 0 and 65535")
    return options


class LocalService:
    """The running listeners; stop() ends them."""

    def __init__(self, port, identity_port, email, code, log):
        sessions = Sessions()
        storage = Storage(log)
        self.sample = Sample(storage)
        self._service = Listener(ServiceApi(self.sample, storage, sessions, email, log), port,
                                 log)
        self._identity = Listener(IdentityProvider(sessions, email, code, log), identity_port,
                                  log)
        storage.base_url = "http://127.0.0.1:%d%s/" % (self._service.port, STORAGE_PREFIX)
        self.addresses = {
            "service": "http://127.0.0.1:%d%s/" % (self._service.port, API_PREFIX),
            "identity": "127.0.0.1:%d" % self._identity.port,
            "storage": storage.base_url,
            "sample": self.sample.address,
            "email": email,
            "code": code,
        }
        self._service.start()
        self._identity.start()

    def stop(self):
        self._service.stop()
        self._identity.stop()


def main(arguments=None):
    options = parse_arguments(sys.argv[1:] if arguments is None else arguments)
    log = Logger()
    try:
        service = LocalService(options.port, options.identity_port, options.email,
                               options.code, log)
    except OSError as error:
        log("cannot listen: %s" % error)
        return 2
    stopped = threading.Event()
    signal.signal(signal.SIGTERM, lambda *_: stopped.set())
    signal.signal(signal.SIGINT, lambda *_: stopped.set())
    if options.exit_with_stdin:
        def wait_for_stdin_end():
            while sys.stdin.buffer.read(4096):
                pass
            stopped.set()
        threading.Thread(target=wait_for_stdin_end, daemon=True).start()
    log("sign in with %s and the code %s; the sample sequence is %s"
        % (options.email, options.code, service.sample.address))
    sys.stdout.write(json.dumps(service.addresses) + "\n")
    sys.stdout.flush()
    while not stopped.wait(0.5):
        pass
    service.stop()
    log("stopped")
    return 0
