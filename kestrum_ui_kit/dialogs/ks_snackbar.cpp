#include "kestrum_ui_kit/dialogs/ks_snackbar.h"

#include "kestrum_ui_kit/dialogs/ui_kit_snackbar.h"
#include "kestrum_ui_kit/overlay/ui_kit_overlay.h"
#include "kestrum_ui_kit/theme/ui_kit_scope.h"

#include "kestrum_ui_kit/animation/ui_kit_timer.h"

#include <QEvent>
#include <QWidget>

namespace kestrum::ui_kit {

namespace {
constexpr auto kDefaultDuration = std::chrono::seconds(4);
// Floating insets from the window's edges.
constexpr int kInsetLeft = 15;
constexpr int kInsetRight = 15;
constexpr int kInsetBottom = 10;
} // namespace

UIKitSnackbarHost *UIKitSnackbarHost::install(QWidget *window)
{
    if (auto *existing = of(window))
        return existing;
    return new UIKitSnackbarHost(window->window());
}

UIKitSnackbarHost *UIKitSnackbarHost::of(const QWidget *context)
{
    QWidget *window = UIKitOverlay::host(context);
    if (!window)
        return nullptr;
    return window->findChild<UIKitSnackbarHost *>(QStringLiteral("hv-snackbar-host"),
                                                  Qt::FindDirectChildrenOnly);
}

UIKitSnackbarHost::UIKitSnackbarHost(QWidget *window)
    : QObject(window), m_window(window), m_timer(new UIKitTimer(window))
{
    setObjectName(QStringLiteral("hv-snackbar-host"));
    window->installEventFilter(this);
    connect(m_timer, &UIKitTimer::timeout, this, &UIKitSnackbarHost::hideCurrent);
}

UIKitSnackbarHost::~UIKitSnackbarHost() = default;

UIKitSnackbar *UIKitSnackbarHost::current() const
{
    return m_current;
}

void UIKitSnackbarHost::show(const QString &message, KsFeedbackVariant variant,
                             const KsSnackbarOptions &options)
{
    hideCurrent();
    auto *snackbar = new UIKitSnackbar(message, variant, options.actionLabel, m_window);
    m_current = snackbar;
    if (options.actionLabel) {
        const std::function<void()> onAction = options.onAction;
        connect(snackbar, &UIKitSnackbar::actionPressed, this, [this, onAction] {
            hideCurrent();
            if (onAction)
                onAction();
        });
    } else {
        m_timer->start(options.duration.value_or(kDefaultDuration), true);
    }
    place();
    UIKitOverlay::insert(m_window, snackbar);
}

void UIKitSnackbarHost::hideCurrent()
{
    m_timer->stop();
    if (!m_current)
        return;
    UIKitSnackbar *snackbar = m_current;
    m_current = nullptr;
    snackbar->hide();
    snackbar->deleteLater();
}

void UIKitSnackbarHost::place()
{
    if (!m_current)
        return;
    const int width = std::max(0, m_window->width() - kInsetLeft - kInsetRight);
    const int height = m_current->preferredHeight(width);
    m_current->setGeometry(kInsetLeft, m_window->height() - kInsetBottom - height, width, height);
}

bool UIKitSnackbarHost::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Resize)
        place();
    return QObject::eventFilter(watched, event);
}

void showKsSnackbar(const QWidget *context, const QString &message, KsFeedbackVariant variant,
                    const KsSnackbarOptions &options)
{
    if (UIKitSnackbarHost *host = UIKitSnackbarHost::of(context))
        host->show(message, variant, options);
}

} // namespace kestrum::ui_kit
