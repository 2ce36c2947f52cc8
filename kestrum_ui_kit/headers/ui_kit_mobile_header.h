#pragma once

#include "kestrum_ui_kit/headers/ui_kit_status_bar_style.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace kestrum::ui_kit {

class UIKitAutoSizeText;

struct UIKitMobileHeaderOptions
{
    // The preferred height of the app bar the header stands for (a plain bar: 56).
    double appBarHeight = 56;
    std::optional<QString> title; // shown upper-cased; wins over flexibleSpace
    QWidget *titleWidget = nullptr;
    QWidget *leading = nullptr;
    // Without a leading widget: the kit's back button running this (none: no leading button).
    std::function<void()> onBack;
    QColor backgroundColor = Qt::transparent;
    std::optional<UIKitStatusBarStyle> systemOverlayStyle; // none: follows the theme
    QWidget *bottom = nullptr; // laid out at its own preferred height under the toolbar
    QWidget *flexibleSpace = nullptr;
};

// The flat app bar of mobile-style pages over frosted glass (blur sigma 10): an optional leading
// button, a centred title slot and a bottom slot, on the background colour. A title is drawn
// upper-cased and centred, shrinking from the button style's size down to 12; without a title
// the flexible space fills the bar behind the toolbar and the bottom.
//
//   +--------------------------------------------------+
//   | [leading 56] |   title widget / TITLE   |        |  toolbar: min(56, room above bottom)
//   |--------------------------------------------------|
//   |                  bottom (its height)              |
//   +--------------------------------------------------+
class UIKitMobileHeader final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kToolbarHeight = 56;

    // Takes ownership of the widgets in the options.
    explicit UIKitMobileHeader(UIKitMobileHeaderOptions options, QWidget *parent = nullptr);

    // The kit's back button for such bars: a 48 x 48 tap area around the round app-bar badge
    // with the left arrow (light style) in the text colour of the mode in force at context.
    [[nodiscard]] static QWidget *makeBackButton(std::function<void()> onPressed,
                                                 const QWidget *context, QWidget *parent = nullptr);

    // Unbounded width by the app bar's preferred height.
    [[nodiscard]] int preferredHeight() const;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] UIKitStatusBarStyle statusBarStyle() const;
    [[nodiscard]] QColor backgroundColor() const { return m_options.backgroundColor; }
    [[nodiscard]] QRect toolbarRect() const;
    [[nodiscard]] QWidget *leading() const { return m_leading; }
    [[nodiscard]] QWidget *bottom() const { return m_options.bottom; }
    [[nodiscard]] QWidget *flexibleSpace() const { return m_flexibleSpace; }
    // The upper-cased title text, or none.
    [[nodiscard]] UIKitAutoSizeText *titleView() const { return m_title; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void layoutChildren();
    void rebuildTitle();
    void rebuildBackButton();

    UIKitMobileHeaderOptions m_options;
    QPointer<QWidget> m_flexibleSpace;
    QPointer<QWidget> m_leading;
    UIKitAutoSizeText *m_title = nullptr;
    bool m_builtDark = false;
};

} // namespace kestrum::ui_kit
