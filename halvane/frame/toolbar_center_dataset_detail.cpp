#include "halvane/frame/toolbar_center_dataset_detail.h"
#include "halvane/frame/rebuilding_view.h"

#include "halvane/common/notifications/notifications.h"
#include "halvane/common/utils/small_formatters.h"
#include "halvane/common/widgets/toolbar/toolbar_center_cubits.h"
#include "halvane/frame/owner_avatar.h"
#include "halvane/routing/route_paths.h"

#include "kestrum_common/utils/debug_cubit.h"
#include "kestrum_ui_kit/buttons/ui_kit_web_text_button.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"
#include "kestrum_ui_kit/toolbar/ui_kit_web_toolbar_icon_button.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>

namespace halvane::frame {

using namespace kestrum::ui_kit;

namespace {

QColor linkColor(const QWidget *context)
{
    return UIKitTheme::isDarkMode(context) ? QColor(0xF2, 0xE8, 0xDE) : QColor(0x9B, 0x9B, 0x9B);
}

QColor separatorColor(const QWidget *context)
{
    return UIKitTheme::isDarkMode(context) ? QColor(0xF2, 0xE8, 0xDE) : QColor(0xB0, 0xAA, 0x9D);
}

QLabel *separator(QWidget *parent)
{
    auto *label = new QLabel(QStringLiteral(" / "), parent);
    label->setObjectName(QStringLiteral("hv-common-dataset-detail-separator"));
    label->setFont(UIKitTheme::ksBodyRegular().withWeight(300).font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, separatorColor(parent));
    label->setPalette(palette);
    return label;
}

UIKitWebTextButton *link(const QString &key, const QString &text, std::optional<QString> tooltip,
                         int maxLines, std::function<void()> onPressed, QWidget *parent)
{
    UIKitWebTextButtonOptions options;
    options.text = text;
    options.style = UIKitTheme::ksBodyRegular().withWeight(300).withColor(linkColor(parent));
    options.onPressed = std::move(onPressed);
    options.tooltip = std::move(tooltip);
    options.maxLines = maxLines;
    auto *button = new UIKitWebTextButton(options, parent);
    button->setObjectName(key);
    return button;
}

QWidget *arrowButton(const char *key, char32_t glyph, const IdentityCallback &callback,
                     QWidget *parent)
{
    ToolbarIconButtonOptions options;
    options.icon = UIKitIcon::light(glyph);
    options.iconSize = 16;
    // Tap and hold both run the page's callback when it has one.
    std::function<void()> action = [callback] {
        if (callback)
            callback();
    };
    options.onPressed = action;
    options.onHold = action;
    auto *button = new UIKitWebToolbarIconButton(std::move(options), parent);
    button->setObjectName(QString::fromLatin1(key));
    return button;
}

} // namespace

ToolbarCenterDatasetDetail::ToolbarCenterDatasetDetail(const FrameEnvironment &env, Options options,
                                                       ToolbarCenterDatasetItemDetailCubit *cubit,
                                                       QWidget *parent)
    : QWidget(parent), m_env(env), m_options(std::move(options)), m_cubit(cubit),
      m_row(new QHBoxLayout(this))
{
    setObjectName(QStringLiteral("hv-common-dataset-detail"));
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(0);
    rebuild();
    if (m_cubit)
        m_cubit->listen(this, [this](const ToolbarCenterDatasetItemDetailState &) { rebuild(); });
    if (m_env.debug)
        m_env.debug->listen(this, [this](const kestrum::common::DebugCubitState &) { rebuild(); });
}

QStringList ToolbarCenterDatasetDetail::keyParts(const QString &key)
{
    return key.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

QString ToolbarCenterDatasetDetail::shortenedFileName(const QString &fileName)
{
    return truncateStart(fileName, kFileNameMaxLength);
}

void ToolbarCenterDatasetDetail::copyKeyPart(const QWidget *context, const QString &part)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(part);
    // The app's success notification; it goes away after 5 s.
    Notifications::showNotification(context,
                                    KsNotification{QStringLiteral("Copied to clipboard"),
                                                   QStringLiteral("Copied!"),
                                                   KsNotificationType::success},
                                    true);
}

QWidget *ToolbarCenterDatasetDetail::fileNameOrKey(QWidget *parent, std::optional<QString> fileName,
                                                   std::optional<QString> key, bool showKey,
                                                   bool showFilename)
{
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("hv-common-dataset-detail-file"));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    const TextStyle strong = UIKitTheme::ksBodyRegular().withWeight(500);
    if (showKey && key) {
        const QStringList parts = keyParts(*key);
        if (!parts.isEmpty())
            row->addWidget(separator(box));
        for (qsizetype i = 0; i < parts.size(); ++i) {
            UIKitWebTextButtonOptions options;
            options.text = parts[i];
            options.style = strong.withColor(linkColor(parent));
            options.maxLines = 1;
            options.onPressed = [box, part = parts[i]] { copyKeyPart(box, part); };
            auto *button = new UIKitWebTextButton(options, box);
            button->setObjectName(QStringLiteral("hv-common-dataset-detail-key-part"));
            row->addWidget(button, i + 1 == parts.size() ? 1 : 0);
            if (i + 1 < parts.size())
                row->addWidget(separator(box));
        }
    }
    if (showFilename && fileName) {
        row->addWidget(separator(box));
        auto *label = new QLabel(shortenedFileName(*fileName), box);
        label->setObjectName(QStringLiteral("hv-common-dataset-detail-filename"));
        label->setTextFormat(Qt::PlainText); // an uploaded file's name, never markup
        label->setFont(strong.font);
        label->setMinimumWidth(0);
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        row->addWidget(label, 1);
    }
    return box;
}

int ToolbarCenterDatasetDetail::windowWidth() const
{
    return window() ? window()->width() : width();
}

void ToolbarCenterDatasetDetail::rebuild()
{
    clearLayoutWidgets(m_row);
    const bool narrow = isNarrow(windowWidth());
    m_builtNarrow = narrow;
    const bool imageRoll = m_env.debug && m_env.debug->state().enable2DImageRoll;
    IdentityCallback left;
    IdentityCallback right;
    std::optional<ToolbarCenterDetailViewButtonsWithName> named;
    if (m_cubit) {
        std::visit(
            [&](const auto &state) {
                left = state.leftButtonCallback;
                right = state.rightButtonCallback;
                if constexpr (std::is_same_v<std::decay_t<decltype(state)>,
                                             ToolbarCenterDetailViewButtonsWithName>)
                    named = state;
            },
            m_cubit->state());
    }
    const FrameEnvironment env = m_env;
    const QString owner = m_options.owner.handle();

    m_row->addSpacing(0);
    if (!m_options.hideItemNavigation) {
        if (imageRoll)
            m_row->addWidget(arrowButton("hv-common-dataset-detail-previous", 0xF053, left, this));
        m_row->addSpacing(8);
    }
    if (m_options.leadingBuilder) {
        if (QWidget *leading = m_options.leadingBuilder(this)) {
            m_row->addWidget(leading);
            m_row->addSpacing(16);
        }
    }
    if (!m_options.owner.legacyHandle()) {
        m_row->addWidget(new OwnerAvatar(
            owner,
            [env, owner] {
                if (env.go)
                    env.go(makeRoutePath<ProfilePath>(owner));
            },
            std::nullopt, this));
        m_row->addSpacing(16);
    }
    const ProfilePath ownerPath = m_options.owner;
    m_row->addWidget(link(
        QStringLiteral("hv-common-dataset-detail-datasets-link"),
        narrow ? QStringLiteral("..") : QStringLiteral("Datasets"),
        narrow ? std::optional<QString>(QStringLiteral("Datasets")) : std::nullopt, 4,
        [env, ownerPath] {
            if (env.go)
                env.go(makeRoutePath<DatasetsPath>(ownerPath));
        },
        this));
    m_row->addWidget(separator(this));
    const QString datasetTitle = m_options.datasetName.value_or(m_options.datasetSlug);
    auto *datasetLink = link(
        QStringLiteral("hv-common-dataset-detail-dataset-link"),
        narrow ? QStringLiteral("..") : datasetTitle, datasetTitle, 1,
        [onTap = m_options.onDatasetTap] {
            if (onTap)
                onTap();
        },
        this);
    datasetLink->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_row->addWidget(datasetLink, 1);
    if (named)
        m_row->addWidget(
            fileNameOrKey(this, named->filename, named->key, named->showKey, named->showFilename),
            1);
    if (!m_options.hideItemNavigation) {
        m_row->addSpacing(8);
        if (imageRoll)
            m_row->addWidget(arrowButton("hv-common-dataset-detail-next", 0xF054, right, this));
    }
    showLayoutWidgets(m_row);
}

void ToolbarCenterDatasetDetail::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    QWidget *top = window();
    if (top != this && top != m_watchedWindow) {
        if (m_watchedWindow)
            m_watchedWindow->removeEventFilter(this);
        m_watchedWindow = top;
        top->installEventFilter(this);
    }
    if (m_builtNarrow != isNarrow(windowWidth()))
        rebuild();
}

bool ToolbarCenterDatasetDetail::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_watchedWindow && event->type() == QEvent::Resize &&
        m_builtNarrow != isNarrow(windowWidth()))
        rebuild();
    return QWidget::eventFilter(watched, event);
}

} // namespace halvane::frame
