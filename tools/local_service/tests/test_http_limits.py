import socket
import unittest
from unittest import mock

from local_service import http_layer
from local_service.tests.client_support import RunningService, call


def raw_exchange(port, data, wait_for_close=False):
    """Sends raw bytes to the service and returns what it answers until it closes or idles."""
    with socket.create_connection(("127.0.0.1", port), timeout=5) as connection:
        connection.sendall(data)
        received = b""
        while True:
            try:
                chunk = connection.recv(65536)
            except socket.timeout:
                if wait_for_close:
                    raise AssertionError("the service kept a stalled connection open")
                return received
            if not chunk:
                return received
            received += chunk
            if not wait_for_close and b"\r\n\r\n" in received:
                return received


class HttpLimitsTest(unittest.TestCase):
    def setUp(self):
        with mock.patch.object(http_layer, "SOCKET_TIMEOUT_SECONDS", 1):
            self.running = RunningService()
        self.port = int(self.running.addresses["service"].split(":")[2].split("/")[0])

    def tearDown(self):
        self.running.stop()

    def test_oversized_and_unsized_bodies_are_refused_without_reading_them(self):
        cases = [
            ("over the cap", b"Content-Length: %d\r\n" % (http_layer.MAX_BODY_BYTES + 1),
             b" 413 "),
            ("chunked", b"Transfer-Encoding: chunked\r\n", b" 411 "),
            ("negative length", b"Content-Length: -5\r\n", b" 411 "),
        ]
        for name, header, status in cases:
            with self.subTest(name):
                answer = raw_exchange(self.port, b"POST /api/client-events-bulk/ HTTP/1.1\r\n"
                                      b"Host: 127.0.0.1\r\n" + header + b"\r\n")
                self.assertIn(status, answer.split(b"\r\n")[0])

    def test_a_stalled_body_is_dropped_and_the_service_keeps_answering(self):
        answer = raw_exchange(self.port, b"POST /api/client-events-bulk/ HTTP/1.1\r\n"
                              b"Host: 127.0.0.1\r\nContent-Length: 10\r\n\r\n[1", True)
        self.assertEqual(answer, b"")
        self.assertEqual(call("GET", self.running.api("maintenance-status/")).status, 200)

    def test_repeated_slashes_count_as_one(self):
        url = self.running.api("maintenance-status/").replace("/api/", "//api///")
        self.assertEqual(call("GET", url).status, 200)


if __name__ == "__main__":
    unittest.main()
