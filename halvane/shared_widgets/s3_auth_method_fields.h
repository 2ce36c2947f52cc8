#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace halvane {

// What the embedding storage form hands to S3AuthMethodFields on every build.
struct S3AuthMethodFieldsValues
{
    double width = 400;
    QString authMethod; // "iam_role" or "access_key"; anything else shows the selector alone
    QString roleArn;
    QString kestrumAccountId; // empty until the storage set-up information provides one
    QString externalId;       // the same
    bool setupInfoLoaded = false;
    QString accessKeyId;
    QString secretAccessKey;
    std::function<void(const QString &)> onAuthMethodChanged;
    std::function<void(const QString &)> onRoleArnChanged;
    std::function<void(const QString &)> onAccessKeyIdChanged;
    std::function<void(const QString &)> onSecretAccessKeyChanged;
};

// The block of a bucket form in which the user picks how the service authenticates to an S3
// bucket (an IAM role trusting the maker's account, or an access key pair) and copies or
// enters the values for it. It keeps no form data: the form passes the values and hears every
// edit through the callbacks. Its only state is whether the trust policy is expanded.
class S3AuthMethodFields final : public QWidget
{
    Q_OBJECT

public:
    static constexpr const char *kIamRole = "iam_role";
    static constexpr const char *kAccessKey = "access_key";

    explicit S3AuthMethodFields(S3AuthMethodFieldsValues values, QWidget *parent = nullptr);

    // Rebuilds the block from new values; the expanded flag survives.
    void setValues(S3AuthMethodFieldsValues values);
    [[nodiscard]] bool isTrustPolicyExpanded() const { return m_expanded; }
    void toggleTrustPolicy();

    // The policy the role must trust, as two-space-indented JSON; empty ids become the
    // placeholders "<KESTRUM_ACCOUNT_ID>" and "<EXTERNAL_ID>".
    [[nodiscard]] static QString trustPolicyText(const QString &kestrumAccountId,
                                                 const QString &externalId);
    // The texts the two read-only fields show (and copy).
    [[nodiscard]] QString accountIdText() const;
    [[nodiscard]] QString externalIdText() const;

private:
    void rebuild();
    void addMethodSelector(QVBoxLayout *column);
    void addIamRoleBlock(QVBoxLayout *column);
    void addAccessKeyBlock(QVBoxLayout *column);
    void addTrustPolicy(QVBoxLayout *column);
    void addReadOnlyField(QVBoxLayout *column, const QString &caption, const QString &key,
                          std::function<QString()> text);

    S3AuthMethodFieldsValues m_values;
    bool m_expanded = false;
    QWidget *m_content = nullptr;
};

} // namespace halvane
