import unittest

from local_service.tests.client_support import RunningService, call


class SignInTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.running = RunningService()

    @classmethod
    def tearDownClass(cls):
        cls.running.stop()

    def test_code_request_accepts_email_and_sms_and_refuses_other_bodies(self):
        cases = [
            ("email", {"client_id": "c", "send": "code", "connection": "email",
                       "email": "ann@local.test"}, 200),
            ("sms", {"client_id": "c", "send": "code", "connection": "sms",
                     "phone_number": "+15551234567"}, 200),
            ("link instead of code", {"client_id": "c", "send": "link", "connection": "email",
                                      "email": "ann@local.test"}, 400),
            ("unknown connection", {"client_id": "c", "send": "code", "connection": "fax",
                                    "email": "ann@local.test"}, 400),
            ("not an object", ["send", "code"], 400),
        ]
        for name, body, status in cases:
            with self.subTest(name):
                answer = call("POST", self.running.identity("/passwordless/start"), body)
                self.assertEqual(answer.status, status)

    def test_only_the_configured_user_and_code_get_tokens(self):
        good = self.running.exchange_code()
        self.assertEqual(good.status, 200)
        self.assertTrue(good.json()["id_token"])
        self.assertTrue(good.json()["refresh_token"])
        self.assertEqual(self.running.exchange_code(code="000000").status, 403)
        self.assertEqual(self.running.exchange_code(username="bob@local.test").status, 403)

    def test_tokens_differ_per_exchange(self):
        first = self.running.exchange_code().json()["id_token"]
        second = self.running.exchange_code().json()["id_token"]
        self.assertNotEqual(first, second)

    def test_service_login_takes_only_identity_tokens_it_issued(self):
        form = {"Content-Type": "application/x-www-form-urlencoded"}
        forged = call("POST", self.running.api("users/login/?type=coworker"),
                      b"id_token=forged", form)
        self.assertEqual(forged.status, 401)
        token = self.running.exchange_code().json()["id_token"]
        wrong_type = call("POST", self.running.api("users/login/?type=robot"),
                          ("id_token=" + token).encode("ascii"), form)
        self.assertEqual(wrong_type.status, 400)
        # The app joins the base address ("…/api/") and "/users/login/" as texts.
        answer = call("POST", self.running.api("/users/login/?type=customer").replace(
            "/api/", "/api//"), ("id_token=" + token).encode("ascii"), form)
        self.assertEqual(answer.status, 200)
        user = answer.json()["user"]
        self.assertEqual((user["handle"], user["type"], user["is_staff"], user["email"]),
                         ("local", "customer", True, self.running.email))

    def test_current_user_needs_the_service_token_and_logout_ends_it(self):
        self.assertEqual(call("GET", self.running.api("users/me/")).status, 401)
        token = self.running.sign_in()
        headers = self.running.authorized(token)
        self.assertEqual(call("GET", self.running.api("users/me/"),
                              headers={"Authorization": "Bearer " + token}).status, 401)
        me = call("GET", self.running.api("users/me/"), headers=headers)
        self.assertEqual(me.status, 200)
        self.assertEqual(me.json()["uid"], self.running.sample.user_uid)
        self.assertEqual(call("POST", self.running.api("users/logout/"), {},
                              headers=headers).status, 200)
        self.assertEqual(call("GET", self.running.api("users/me/"), headers=headers).status, 401)

    def test_known_email_check(self):
        for email, exists in ((self.running.email, True), ("bob@local.test", False)):
            with self.subTest(email):
                answer = call("POST", self.running.api("coworkers/email-exists/"),
                              {"email": email, "exists": None})
                self.assertEqual(answer.json(), {"email": email, "exists": exists})

    def test_start_up_polls_answer_without_sign_in(self):
        for method, path, body in (("GET", "maintenance-status/", None),
                                   ("GET", "time-sync/", None), ("GET", "licenses/", None),
                                   ("POST", "client-events-bulk/", [{"name": "e"}]),
                                   ("POST", "client-events-page-session-bulk/", {"events": []})):
            with self.subTest(path):
                answer = call(method, self.running.api(path), body)
                self.assertIn(answer.status, (200, 201))
                answer.json()
        self.assertIsInstance(
            call("GET", self.running.api("time-sync/")).json()["server_unix_ms"], int)


if __name__ == "__main__":
    unittest.main()
