#pragma once

#include "kestrum_ui_kit/colors/ui_kit_enums.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace kestrum::core {
class ClockTimer;
}

namespace kestrum::ui_kit {

class UIKitTimer;

class UIKitSnackbar;

struct KsSnackbarOptions
{
    std::optional<QString> actionLabel;
    std::function<void()> onAction;
    std::optional<std::chrono::milliseconds> duration; // none: 4 s
};

// Where a window shows its snackbars: at most one at a time, floating above the bottom edge.
// A window without a host drops snackbar requests.
class UIKitSnackbarHost final : public QObject
{
    Q_OBJECT

public:
    static UIKitSnackbarHost *install(QWidget *window);
    [[nodiscard]] static UIKitSnackbarHost *of(const QWidget *context);

    void show(const QString &message, KsFeedbackVariant variant, const KsSnackbarOptions &options);
    void hideCurrent();
    ~UIKitSnackbarHost() override;
    [[nodiscard]] UIKitSnackbar *current() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit UIKitSnackbarHost(QWidget *window);
    void place();

    QWidget *m_window;
    QPointer<UIKitSnackbar> m_current;
    UIKitTimer *m_timer = nullptr;
};

// Shows a short message coloured and iconed by its kind, replacing the one shown. Without an
// action it disappears after the duration; with one it stays until the action is pressed or
// another snackbar replaces it.
void showKsSnackbar(const QWidget *context, const QString &message, KsFeedbackVariant variant,
                    const KsSnackbarOptions &options = {});

} // namespace kestrum::ui_kit
