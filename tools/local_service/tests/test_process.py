import json
import os
import signal
import socket
import subprocess
import sys
import time
import unittest

from local_service.tests.client_support import call

PACKAGE_FOLDER = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def start(*arguments):
    return subprocess.Popen([sys.executable, PACKAGE_FOLDER] + list(arguments),
                            stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE)


def read_addresses(process):
    line = process.stdout.readline()
    if not line:
        raise AssertionError("no address line; stderr: %s" % process.stderr.read().decode())
    return json.loads(line)


class ProcessTest(unittest.TestCase):
    def stop(self, process):
        if process.poll() is None:
            process.kill()
        process.wait(10)
        for stream in (process.stdin, process.stdout, process.stderr):
            stream.close()

    def test_free_ports_one_address_line_and_a_clean_stop_on_sigterm(self):
        process = start("--port", "0", "--email", "dev@local.test", "--code", "123456")
        self.addCleanup(self.stop, process)
        addresses = read_addresses(process)
        self.assertEqual(set(addresses),
                         {"service", "identity", "storage", "sample", "email", "code"})
        self.assertEqual((addresses["email"], addresses["code"]), ("dev@local.test", "123456"))
        self.assertTrue(addresses["service"].startswith("http://127.0.0.1:"))
        self.assertTrue(addresses["identity"].startswith("127.0.0.1:"))
        self.assertTrue(addresses["sample"].startswith("/@local/datasets/sample-lidar/sequences/"))
        self.assertEqual(call("GET", addresses["service"] + "maintenance-status/").status, 200)
        process.send_signal(signal.SIGTERM)
        self.assertEqual(process.wait(10), 0)
        # Nothing more than the address line on standard output.
        self.assertEqual(process.stdout.read(), b"")

    def test_unknown_paths_answer_404_with_json_and_are_logged(self):
        process = start("--port", "0")
        self.addCleanup(self.stop, process)
        addresses = read_addresses(process)
        cases = [("GET", addresses["service"] + "no/such/path/?secret=1", "/api/no/such/path/"),
                 ("POST", "http://%s/authorize" % addresses["identity"], "/authorize"),
                 ("DELETE", addresses["service"] + "users/me/", "/api/users/me/")]
        for method, url, logged in cases:
            with self.subTest(url):
                answer = call(method, url)
                self.assertEqual(answer.status, 404)
                self.assertEqual(answer.json(), {"detail": "Not found."})
        process.send_signal(signal.SIGTERM)
        process.wait(10)
        log = process.stderr.read().decode()
        for method, _, logged in cases:
            self.assertIn("no route for %s %s\n" % (method, logged), log)
        self.assertNotIn("secret", log)

    def test_stops_when_its_parent_closes_standard_input(self):
        process = start("--port", "0", "--exit-with-stdin")
        self.addCleanup(self.stop, process)
        read_addresses(process)
        process.stdin.close()
        self.assertEqual(process.wait(10), 0)

    def test_taken_port_fails_at_once(self):
        with socket.socket() as taken:
            taken.bind(("127.0.0.1", 0))
            taken.listen(1)
            process = start("--port", str(taken.getsockname()[1]), "--identity-port", "0")
            self.addCleanup(self.stop, process)
            self.assertEqual(process.wait(30), 2)
            self.assertEqual(process.stdout.read(), b"")
            self.assertIn(b"cannot listen", process.stderr.read())

    def test_listens_on_loopback_only(self):
        process = start("--port", "0")
        self.addCleanup(self.stop, process)
        addresses = read_addresses(process)
        ports = {int(addresses["service"].split(":")[2].split("/")[0]),
                 int(addresses["identity"].split(":")[1])}
        listening = set()
        for table in ("/proc/net/tcp", "/proc/net/tcp6"):
            with open(table) as rows:
                for row in list(rows)[1:]:
                    local, state = row.split()[1], row.split()[3]
                    address, port = local.split(":")
                    if state == "0A" and int(port, 16) in ports:
                        listening.add(address)
        # 0100007F is 127.0.0.1 in the kernel's byte order.
        self.assertEqual(listening, {"0100007F"})

    def test_bad_options_are_refused(self):
        for arguments in (["--port", "70000"], ["--port", "x"], ["--unknown"]):
            with self.subTest(arguments):
                process = start(*arguments)
                self.addCleanup(self.stop, process)
                self.assertEqual(process.wait(10), 2)


if __name__ == "__main__":
    unittest.main()
