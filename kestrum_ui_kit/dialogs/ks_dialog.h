#pragma once

#include "kestrum_ui_kit/colors/ui_kit_enums.h"

#include <QObject>
#include <QPointer>
#include <QVariant>

#include <functional>
#include <optional>

class QWidget;

namespace kestrum::ui_kit {

class UIKitOverlayBarrier;
class UIKitWebModalBox;

struct KsDialogOptions
{
    bool barrierDismissible = true;
    std::optional<double> height;
    // False: the content is laid over the whole window and draws its own surface (the older
    // full-window dialog bodies); the size class and height then do not apply.
    bool framed = true;
};

// An open dialog: the barrier and the modal box in the window's overlay. It ends once, with a
// value (close) or without one (close with nothing, a barrier click when dismissible, Escape
// when dismissible), then removes its widgets and deletes itself later.
class KsDialogRoute final : public QObject
{
    Q_OBJECT

public:
    using ContentBuilder = std::function<QWidget *(KsDialogRoute &route)>;

    KsDialogRoute(QWidget *window, KsDialogSize size, ContentBuilder builder,
                  KsDialogOptions options);
    ~KsDialogRoute() override;

    void close(std::optional<QVariant> value = std::nullopt);
    [[nodiscard]] bool isOpen() const { return m_open; }
    [[nodiscard]] const std::optional<QVariant> &result() const { return m_result; }
    // The modal box of a framed dialog (none for an unframed one).
    [[nodiscard]] UIKitWebModalBox *box() const;
    // What the builder made: the box's content, or the whole-window content when unframed.
    [[nodiscard]] QWidget *content() const;
    [[nodiscard]] UIKitOverlayBarrier *barrier() const;
    // Runs once when the dialog ends, with its value or nothing.
    void onClosed(std::function<void(const std::optional<QVariant> &)> callback);

    // The box size for a window size: the width of the size class (80 % of the window for xl),
    // the given height, 80 % of the window for lg and xl, or none (the content's height).
    [[nodiscard]] static int widthFor(KsDialogSize size, const QSize &window);
    [[nodiscard]] static std::optional<int> heightFor(KsDialogSize size, const QSize &window,
                                                      std::optional<double> height);

Q_SIGNALS:
    void closed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layout();

    QPointer<QWidget> m_window;
    KsDialogSize m_size;
    KsDialogOptions m_options;
    // Untyped guards: the route may outlive the start of their destruction with the window.
    QPointer<QWidget> m_barrier;
    QPointer<QWidget> m_box;
    QPointer<QWidget> m_content;
    bool m_open = true;
    std::optional<QVariant> m_result;
    std::vector<std::function<void(const std::optional<QVariant> &)>> m_callbacks;
};

// Opens modal content in the kit's modal box over a dimmed window (black at 54 %). Returns the
// route (owned by the overlay; it deletes itself after closing).
KsDialogRoute *showKsDialog(KsDialogRoute::ContentBuilder builder, const QWidget *context,
                            KsDialogSize size, KsDialogOptions options = {});

// Opens a full-window dialog body (MyDialog, ConfirmDialog) over the same dimmed window. Neither
// a tap outside nor Escape closes it: only the body's own actions do (through the route).
KsDialogRoute *showMyDialog(KsDialogRoute::ContentBuilder builder, const QWidget *context);

} // namespace kestrum::ui_kit
