#include "halvane/shared_widgets/s3_auth_method_fields.h"

#include "halvane/common/views/copy_icon_button.h"
#include "halvane/i18n/texts_for.h"

#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/forms/ui_kit_web_controlled_text_form_field.h"
#include "kestrum_ui_kit/icons/ui_kit_icon.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <nlohmann/json.hpp>

namespace halvane {

using kestrum::ui_kit::UIKitColor;
using kestrum::ui_kit::UIKitIcon;
using kestrum::ui_kit::UIKitTheme;

namespace {

constexpr double kS3OptionHeight = 36;
constexpr double kS3OptionRadius = 6;

// One half of the method selector: filled and semibold when selected, rounded on its outer
// side only.
class S3AuthOptionBox final : public QWidget
{
public:
    S3AuthOptionBox(QString text, bool selected, bool roundLeft, std::function<void()> onTap,
                    QWidget *parent)
        : QWidget(parent), m_text(std::move(text)), m_selected(selected), m_roundLeft(roundLeft),
          m_onTap(std::move(onTap))
    {
        setFixedHeight(static_cast<int>(kS3OptionHeight));
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
            m_onTap)
            m_onTap();
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath path;
        path.addRoundedRect(box, kS3OptionRadius, kS3OptionRadius);
        // Square off the inner side.
        QPainterPath inner;
        inner.addRect(m_roundLeft ? box.adjusted(box.width() / 2, 0, 0, 0)
                                  : box.adjusted(0, 0, -box.width() / 2, 0));
        path = path.united(inner);
        const QColor primary = UIKitColor::getPrimary1(this);
        if (m_selected)
            painter.fillPath(path, primary);
        painter.setPen(QPen(UIKitColor::getWebBorderColor(this), 1));
        painter.drawPath(path);
        const auto style = UIKitTheme::ksLabelSmall().withWeight(m_selected ? 600 : 400);
        painter.setFont(style.font);
        painter.setPen(m_selected ? UIKitColor::getWhite(this) : UIKitColor::getTextColor(this));
        painter.drawText(rect(), Qt::AlignCenter, m_text);
    }

private:
    QString m_text;
    bool m_selected;
    bool m_roundLeft;
    std::function<void()> m_onTap;
};

// A row that reacts to a left click anywhere in it.
class S3TapRow final : public QWidget
{
public:
    S3TapRow(std::function<void()> onTap, QWidget *parent)
        : QWidget(parent), m_onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
            m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

QLabel *s3Label(const QString &text, const kestrum::ui_kit::TextStyle &style, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(style.font);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel *s3IconLabel(char32_t codePoint, QWidget *parent)
{
    const UIKitIcon icon = UIKitIcon::solid(codePoint);
    auto *label = new QLabel(icon.text(), parent);
    label->setFont(icon.font(12));
    return label;
}

// A box with a thin rounded border in the web border colour; its children keep the text
// colours of the theme.
class S3BorderedBox final : public QWidget
{
public:
    explicit S3BorderedBox(QWidget *parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(UIKitColor::getWebBorderColor(this), 1));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    }
};

QWidget *s3BorderedBox(QWidget *parent)
{
    return new S3BorderedBox(parent);
}

} // namespace

S3AuthMethodFields::S3AuthMethodFields(S3AuthMethodFieldsValues values, QWidget *parent)
    : QWidget(parent), m_values(std::move(values))
{
    setObjectName(QStringLiteral("hv-common-s3-auth-method-fields"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    rebuild();
}

void S3AuthMethodFields::setValues(S3AuthMethodFieldsValues values)
{
    m_values = std::move(values);
    rebuild();
}

void S3AuthMethodFields::toggleTrustPolicy()
{
    m_expanded = !m_expanded;
    rebuild();
}

QString S3AuthMethodFields::trustPolicyText(const QString &kestrumAccountId,
                                            const QString &externalId)
{
    const std::string account = kestrumAccountId.isEmpty() ? std::string("<KESTRUM_ACCOUNT_ID>")
                                                           : kestrumAccountId.toStdString();
    const std::string external =
        externalId.isEmpty() ? std::string("<EXTERNAL_ID>") : externalId.toStdString();
    nlohmann::ordered_json statement;
    statement["Effect"] = "Allow";
    statement["Principal"] = {{"AWS", "arn:aws:iam::" + account + ":root"}};
    statement["Action"] = {"s3:GetObject", "s3:ListBucket"};
    statement["Resource"] = {"arn:aws:s3:::YOUR_BUCKET/*", "arn:aws:s3:::YOUR_BUCKET"};
    nlohmann::ordered_json condition;
    condition["StringEquals"]["sts:ExternalId"] = external;
    statement["Condition"] = condition;
    nlohmann::ordered_json policy;
    policy["Version"] = "2012-10-17";
    policy["Statement"] = nlohmann::ordered_json::array({statement});
    return QString::fromStdString(
        policy.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

QString S3AuthMethodFields::accountIdText() const
{
    if (!m_values.kestrumAccountId.isEmpty())
        return m_values.kestrumAccountId;
    const S texts = textsFor(this);
    return m_values.setupInfoLoaded ? texts.storageAuth_accountIdMissing()
                                    : texts.storageAuth_loading();
}

QString S3AuthMethodFields::externalIdText() const
{
    return m_values.externalId.isEmpty() ? textsFor(this).storageAuth_loading()
                                         : m_values.externalId;
}

void S3AuthMethodFields::rebuild()
{
    if (m_content) {
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = new QWidget(this);
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    addMethodSelector(column);
    if (m_values.authMethod == QLatin1String(kIamRole))
        addIamRoleBlock(column);
    else if (m_values.authMethod == QLatin1String(kAccessKey))
        addAccessKeyBlock(column);
    layout()->addWidget(m_content);
}

void S3AuthMethodFields::addMethodSelector(QVBoxLayout *column)
{
    const S texts = textsFor(this);
    column->addWidget(
        s3Label(texts.storageAuth_methodLabel(), UIKitTheme::ksLabelSmall(), m_content));
    auto *row = new QWidget(m_content);
    row->setFixedWidth(qRound(m_values.width));
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(0);
    const std::pair<QString, QString> options[] = {
        {QString::fromLatin1(kIamRole), texts.storageAuth_iamRoleOption()},
        {QString::fromLatin1(kAccessKey), texts.storageAuth_accessKeyOption()},
    };
    for (const auto &[value, label] : options) {
        const QString chosen = value;
        auto *option = new S3AuthOptionBox(
            label, m_values.authMethod == value, value == QLatin1String(kIamRole),
            [this, chosen] {
                if (m_values.onAuthMethodChanged)
                    m_values.onAuthMethodChanged(chosen);
            },
            row);
        option->setObjectName(QStringLiteral("hv-common-s3-auth-method-option-") + value);
        rowLayout->addWidget(option, 1);
    }
    column->addWidget(row);
}

void S3AuthMethodFields::addIamRoleBlock(QVBoxLayout *column)
{
    const S texts = textsFor(this);
    auto *info = s3BorderedBox(m_content);
    info->setFixedWidth(qRound(m_values.width));
    auto *infoLayout = new QVBoxLayout(info);
    auto *heading = new QHBoxLayout();
    heading->addWidget(s3IconLabel(0xF05A, info));
    heading->addWidget(s3Label(texts.storageAuth_iamRoleSetupTitle(),
                               UIKitTheme::ksLabelSmall().withWeight(600), info));
    heading->addStretch(1);
    infoLayout->addLayout(heading);
    auto *steps = s3Label(texts.storageAuth_iamRoleSetupSteps(), UIKitTheme::ksBodySmall(), info);
    steps->setWordWrap(true);
    infoLayout->addWidget(steps);
    column->addWidget(info);

    addReadOnlyField(column, texts.storageAuth_accountIdLabel(),
                     QStringLiteral("hv-common-s3-account-id"), [this] { return accountIdText(); });
    addReadOnlyField(column, texts.storageAuth_externalIdLabel(),
                     QStringLiteral("hv-common-s3-external-id"),
                     [this] { return externalIdText(); });
    addTrustPolicy(column);

    kestrum::ui_kit::ControlledTextFormFieldOptions arn;
    arn.hintText = texts.storageAuth_roleArnHint();
    arn.initialValue = m_values.roleArn;
    arn.onChanged = m_values.onRoleArnChanged;
    auto *input = new kestrum::ui_kit::UIKitWebControlledTextFromField(std::move(arn), m_content);
    input->setObjectName(QStringLiteral("hv-common-s3-role-arn"));
    input->setFixedWidth(qRound(m_values.width));
    column->addWidget(input);
}

void S3AuthMethodFields::addAccessKeyBlock(QVBoxLayout *column)
{
    const S texts = textsFor(this);
    struct InputSpec
    {
        QString hint;
        QString initial;
        std::function<void(const QString &)> onChanged;
        bool obscure;
        const char *key;
    };
    const InputSpec inputs[] = {
        {texts.storageAuth_accessKeyIdHint(), m_values.accessKeyId, m_values.onAccessKeyIdChanged,
         false, "hv-common-s3-access-key-id"},
        {texts.storageAuth_secretAccessKeyHint(), m_values.secretAccessKey,
         m_values.onSecretAccessKeyChanged, true, "hv-common-s3-secret-access-key"},
    };
    for (const InputSpec &spec : inputs) {
        kestrum::ui_kit::ControlledTextFormFieldOptions options;
        options.hintText = spec.hint;
        options.initialValue = spec.initial;
        options.onChanged = spec.onChanged;
        options.obscureText = spec.obscure;
        auto *input =
            new kestrum::ui_kit::UIKitWebControlledTextFromField(std::move(options), m_content);
        input->setObjectName(QString::fromLatin1(spec.key));
        input->setFixedWidth(qRound(m_values.width));
        column->addWidget(input);
    }
}

void S3AuthMethodFields::addReadOnlyField(QVBoxLayout *column, const QString &caption,
                                          const QString &key, std::function<QString()> text)
{
    column->addWidget(s3Label(caption, UIKitTheme::ksLabelSmall(), m_content));
    auto *box = s3BorderedBox(m_content);
    box->setFixedWidth(qRound(m_values.width));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(10, 4, 4, 4);
    auto *value = s3Label(text(), UIKitTheme::ksCode().withPixelSize(12), box);
    value->setObjectName(key);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(value, 1);
    auto *copy = new common::CopyIconButton(std::move(text), box);
    copy->setObjectName(key + QStringLiteral("-copy"));
    row->addWidget(copy);
    column->addWidget(box);
}

void S3AuthMethodFields::addTrustPolicy(QVBoxLayout *column)
{
    const S texts = textsFor(this);
    auto *header = new S3TapRow([this] { toggleTrustPolicy(); }, m_content);
    header->setObjectName(QStringLiteral("hv-common-s3-trust-policy-expander"));
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    // Chevron down when expanded, right when collapsed.
    headerRow->addWidget(s3IconLabel(m_expanded ? 0xF078 : 0xF054, header));
    headerRow->addWidget(s3Label(texts.storageAuth_trustPolicyTitle(),
                                 UIKitTheme::ksLabelSmall().withWeight(600), header));
    headerRow->addStretch(1);
    column->addWidget(header);
    if (!m_expanded)
        return;
    auto *box = s3BorderedBox(m_content);
    box->setObjectName(QStringLiteral("hv-common-s3-trust-policy"));
    box->setFixedWidth(qRound(m_values.width));
    auto *boxLayout = new QVBoxLayout(box);
    auto *top = new QHBoxLayout();
    top->addWidget(s3Label(texts.storageAuth_trustPolicyHint(), UIKitTheme::ksBodySmall(), box));
    top->addStretch(1);
    // The policy is rebuilt at the tap, so a copy always carries the current ids.
    auto *copy = new common::CopyIconButton(
        [this] { return trustPolicyText(m_values.kestrumAccountId, m_values.externalId); }, box);
    copy->setObjectName(QStringLiteral("hv-common-s3-trust-policy-copy"));
    top->addWidget(copy);
    boxLayout->addLayout(top);
    auto *policy = s3Label(trustPolicyText(m_values.kestrumAccountId, m_values.externalId),
                           UIKitTheme::ksCode().withPixelSize(11), box);
    policy->setObjectName(QStringLiteral("hv-common-s3-trust-policy-text"));
    policy->setTextInteractionFlags(Qt::TextSelectableByMouse);
    boxLayout->addWidget(policy);
    column->addWidget(box);
}

} // namespace halvane
