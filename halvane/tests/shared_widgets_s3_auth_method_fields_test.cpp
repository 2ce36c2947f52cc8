#include "halvane/shared_widgets/s3_auth_method_fields.h"

#include "halvane/common/views/copy_icon_button.h"

#include "kestrum_ui_kit/forms/ui_kit_web_controlled_text_form_field.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace halvane {
namespace {

QString labelText(const QWidget &root, const char *key)
{
    const auto *label = root.findChild<QLabel *>(QString::fromLatin1(key));
    return label ? label->text() : QStringLiteral("<missing>");
}

void clickCentre(QWidget *widget)
{
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

TEST(S3AuthMethodFields, TrustPolicyIsTheExactJsonWithIdsOrPlaceholders)
{
    const QString expected = QStringLiteral(R"({
  "Version": "2012-10-17",
  "Statement": [
    {
      "Effect": "Allow",
      "Principal": {
        "AWS": "arn:aws:iam::123456789012:root"
      },
      "Action": [
        "s3:GetObject",
        "s3:ListBucket"
      ],
      "Resource": [
        "arn:aws:s3:::YOUR_BUCKET/*",
        "arn:aws:s3:::YOUR_BUCKET"
      ],
      "Condition": {
        "StringEquals": {
          "sts:ExternalId": "ext-42"
        }
      }
    }
  ]
})");
    EXPECT_EQ(S3AuthMethodFields::trustPolicyText("123456789012", "ext-42"), expected);

    const QString placeholders = S3AuthMethodFields::trustPolicyText({}, {});
    EXPECT_TRUE(placeholders.contains(R"("AWS": "arn:aws:iam::<KESTRUM_ACCOUNT_ID>:root")"));
    EXPECT_TRUE(placeholders.contains(R"("sts:ExternalId": "<EXTERNAL_ID>")"));
    // An id with a quote stays valid JSON.
    EXPECT_TRUE(S3AuthMethodFields::trustPolicyText("1\"2", "x")
                    .contains(R"("AWS": "arn:aws:iam::1\"2:root")"));
}

TEST(S3AuthMethodFields, ReadOnlyFieldsShowLoadingOrContactTextsAndCopyWhatTheyShow)
{
    struct Case
    {
        const char *name;
        QString accountId;
        QString externalId;
        bool loaded;
        QString accountText;
        QString externalText;
    };
    const Case cases[] = {
        {"not loaded", {}, {}, false, "Loading...", "Loading..."},
        {"loaded without account", {}, "ext", true, "Contact Kestrum to configure", "ext"},
        {"loaded", "999", "ext", true, "999", "ext"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        S3AuthMethodFieldsValues values;
        values.authMethod = "iam_role";
        values.kestrumAccountId = c.accountId;
        values.externalId = c.externalId;
        values.setupInfoLoaded = c.loaded;
        S3AuthMethodFields fields(values);
        EXPECT_EQ(labelText(fields, "hv-common-s3-account-id"), c.accountText);
        EXPECT_EQ(labelText(fields, "hv-common-s3-external-id"), c.externalText);
        auto *copy = fields.findChild<common::CopyIconButton *>("hv-common-s3-account-id-copy");
        ASSERT_NE(copy, nullptr);
        copy->copy();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), c.accountText);
    }
}

TEST(S3AuthMethodFields, MethodSelectorReportsEveryTapAndShowsTheMatchingBlock)
{
    std::vector<QString> chosen;
    S3AuthMethodFieldsValues values;
    values.authMethod = "iam_role";
    values.onAuthMethodChanged = [&](const QString &method) { chosen.push_back(method); };
    S3AuthMethodFields fields(values);
    fields.show();
    clickCentre(fields.findChild<QWidget *>("hv-common-s3-auth-method-option-iam_role"));
    clickCentre(fields.findChild<QWidget *>("hv-common-s3-auth-method-option-access_key"));
    EXPECT_EQ(chosen, (std::vector<QString>{"iam_role", "access_key"}));
    EXPECT_NE(fields.findChild<QWidget *>("hv-common-s3-role-arn"), nullptr);
    EXPECT_EQ(fields.findChild<QWidget *>("hv-common-s3-secret-access-key"), nullptr);

    values.authMethod = "";
    fields.setValues(values);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_NE(fields.findChild<QWidget *>("hv-common-s3-auth-method-option-iam_role"), nullptr);
    EXPECT_EQ(fields.findChild<QWidget *>("hv-common-s3-role-arn"), nullptr);
    EXPECT_EQ(fields.findChild<QWidget *>("hv-common-s3-access-key-id"), nullptr);
}

TEST(S3AuthMethodFields, OnlyTheSecretKeyIsObscuredAndEditsReachTheForm)
{
    QString secret;
    S3AuthMethodFieldsValues values;
    values.authMethod = "access_key";
    values.accessKeyId = "AKIA";
    values.onSecretAccessKeyChanged = [&](const QString &text) { secret = text; };
    S3AuthMethodFields fields(values);
    auto *idField = fields.findChild<kestrum::ui_kit::UIKitWebControlledTextFromField *>(
        "hv-common-s3-access-key-id");
    auto *secretField = fields.findChild<kestrum::ui_kit::UIKitWebControlledTextFromField *>(
        "hv-common-s3-secret-access-key");
    ASSERT_TRUE(idField && secretField);
    EXPECT_EQ(idField->text(), "AKIA");
    auto *idEdit = qobject_cast<QLineEdit *>(idField->editor());
    auto *secretEdit = qobject_cast<QLineEdit *>(secretField->editor());
    ASSERT_NE(secretEdit, nullptr);
    EXPECT_EQ(secretEdit->echoMode(), QLineEdit::Password);
    if (idEdit) {
        EXPECT_EQ(idEdit->echoMode(), QLineEdit::Normal);
    }
    QTest::keyClicks(secretEdit, "abc");
    EXPECT_EQ(secret, "abc");
}

TEST(S3AuthMethodFields, TrustPolicyExpandsOnTapAndCopiesTheCurrentPolicy)
{
    S3AuthMethodFieldsValues values;
    values.authMethod = "iam_role";
    values.kestrumAccountId = "111";
    S3AuthMethodFields fields(values);
    fields.show();
    EXPECT_FALSE(fields.isTrustPolicyExpanded());
    EXPECT_EQ(fields.findChild<QWidget *>("hv-common-s3-trust-policy"), nullptr);
    clickCentre(fields.findChild<QWidget *>("hv-common-s3-trust-policy-expander"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(fields.isTrustPolicyExpanded());
    EXPECT_EQ(labelText(fields, "hv-common-s3-trust-policy-text"),
              S3AuthMethodFields::trustPolicyText("111", {}));

    values.externalId = "later";
    fields.setValues(values);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(fields.isTrustPolicyExpanded());
    auto *copy = fields.findChild<common::CopyIconButton *>("hv-common-s3-trust-policy-copy");
    ASSERT_NE(copy, nullptr);
    copy->copy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              S3AuthMethodFields::trustPolicyText("111", "later"));
}

} // namespace
} // namespace halvane
