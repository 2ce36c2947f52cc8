#include "kestrum_ui_kit/dialogs/ks_dialog.h"

#include "kestrum_ui_kit/dialogs/ui_kit_web_modal_box.h"
#include "kestrum_ui_kit/overlay/ui_kit_overlay.h"
#include "kestrum_ui_kit/overlay/ui_kit_overlay_barrier.h"

#include <QKeyEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace kestrum::ui_kit {

namespace {
const QColor kBarrierColor = QColor::fromRgba(0x8A000000);
constexpr int kOuterSpace = 16;
} // namespace

int KsDialogRoute::widthFor(KsDialogSize size, const QSize &window)
{
    switch (size) {
    case KsDialogSize::sm:
        return 360;
    case KsDialogSize::md:
        return 480;
    case KsDialogSize::lg:
        return 600;
    case KsDialogSize::xl:
        break;
    }
    return int(std::lround(window.width() * 0.8));
}

std::optional<int> KsDialogRoute::heightFor(KsDialogSize size, const QSize &window,
                                            std::optional<double> height)
{
    if (height)
        return int(std::lround(*height));
    if (size == KsDialogSize::lg || size == KsDialogSize::xl)
        return int(std::lround(window.height() * 0.8));
    return std::nullopt;
}

KsDialogRoute::KsDialogRoute(QWidget *window, KsDialogSize size, ContentBuilder builder,
                             KsDialogOptions options)
    : QObject(window), m_window(window), m_size(size), m_options(options)
{
    setObjectName(QStringLiteral("hv-dialog-route"));
    auto *barrier = new UIKitOverlayBarrier(window, kBarrierColor);
    m_barrier = barrier;
    connect(barrier, &UIKitOverlayBarrier::pressed, this, [this] {
        if (m_options.barrierDismissible)
            close();
    });
    QWidget *content = builder ? builder(*this) : nullptr;
    if (!content)
        content = new QWidget;
    m_content = content;
    if (m_options.framed) {
        // Bordered, card-coloured, fading and sliding up into place.
        m_box = new UIKitWebModalBox(content, UIKitWebModalBoxOptions{}, window);
        m_box->setObjectName(QStringLiteral("hv-dialog"));
    } else {
        content->setParent(window);
        m_box = content;
        m_box->setFocusPolicy(Qt::StrongFocus);
    }
    UIKitOverlay::insert(window, barrier);
    UIKitOverlay::insert(window, m_box);
    window->installEventFilter(this);
    m_box->installEventFilter(this);
    layout();
    m_box->setFocus(Qt::PopupFocusReason);
}

KsDialogRoute::~KsDialogRoute()
{
    UIKitOverlay::remove(m_box);
    m_box = nullptr;
    UIKitOverlay::remove(m_barrier);
    m_barrier = nullptr;
}

UIKitWebModalBox *KsDialogRoute::box() const
{
    return qobject_cast<UIKitWebModalBox *>(m_box.data());
}

QWidget *KsDialogRoute::content() const
{
    return m_content;
}

UIKitOverlayBarrier *KsDialogRoute::barrier() const
{
    return qobject_cast<UIKitOverlayBarrier *>(m_barrier.data());
}

void KsDialogRoute::layout()
{
    if (m_window && m_box && !m_options.framed) {
        m_box->setGeometry(m_window->rect());
        return;
    }
    UIKitWebModalBox *modalBox = box();
    if (!m_window || !modalBox)
        return;
    const QSize window = m_window->size();
    const int maxWidth = std::max(0, window.width() - 2 * kOuterSpace);
    const int maxHeight = std::max(0, window.height() - 2 * kOuterSpace);
    const int width = std::min(widthFor(m_size, window), maxWidth);
    const int height = std::min(
        heightFor(m_size, window, m_options.height).value_or(modalBox->contentHeightFor(width)),
        maxHeight);
    modalBox->setGeometry((window.width() - width) / 2, (window.height() - height) / 2, width,
                          height);
}

void KsDialogRoute::close(std::optional<QVariant> value)
{
    if (!m_open)
        return;
    m_open = false;
    m_result = std::move(value);
    if (m_window)
        m_window->removeEventFilter(this);
    // Widgets go later: close() is often called from a handler of a widget inside the box.
    if (m_box) {
        m_box->hide();
        m_box->deleteLater();
    }
    if (m_barrier) {
        m_barrier->hide();
        m_barrier->deleteLater();
    }
    const auto callbacks = std::move(m_callbacks);
    for (const auto &callback : callbacks)
        callback(m_result);
    Q_EMIT closed();
    deleteLater();
}

void KsDialogRoute::onClosed(std::function<void(const std::optional<QVariant> &)> callback)
{
    if (!m_open) {
        callback(m_result);
        return;
    }
    m_callbacks.push_back(std::move(callback));
}

bool KsDialogRoute::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Resize)
        layout();
    if (watched == m_box && event->type() == QEvent::KeyPress && m_options.barrierDismissible &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

KsDialogRoute *showKsDialog(KsDialogRoute::ContentBuilder builder, const QWidget *context,
                            KsDialogSize size, KsDialogOptions options)
{
    QWidget *window = UIKitOverlay::host(context);
    if (!window)
        return nullptr;
    return new KsDialogRoute(window, size, std::move(builder), options);
}

KsDialogRoute *showMyDialog(KsDialogRoute::ContentBuilder builder, const QWidget *context)
{
    KsDialogOptions options;
    options.barrierDismissible = false;
    options.framed = false;
    return showKsDialog(std::move(builder), context, KsDialogSize::md, options);
}

} // namespace kestrum::ui_kit
