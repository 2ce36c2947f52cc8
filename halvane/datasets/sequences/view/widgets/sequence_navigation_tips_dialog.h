#pragma once

#include <QString>
#include <QWidget>

#include <vector>

namespace kestrum::ui_kit {
class KsDialogRoute;
}

namespace halvane {
class S;
}

namespace halvane::sequences {

// One key cap of a navigation tip: a text ("Shift", "Q") or an icon glyph.
struct NavigationTipKey
{
    QString text;
    char32_t glyph = 0;
};

// One tip: its text, its lines of key caps, and whether a wider gap follows it.
struct NavigationTip
{
    QString text;
    std::vector<std::vector<NavigationTipKey>> lines;
    bool gapAfter = false;
};

// The tips of the viewer's help, in their order: point size, frame stepping, first and last
// frame, movement speed, camera rotation and movement.
[[nodiscard]] std::vector<NavigationTip> sequenceNavigationTips(const S &texts);

// The viewer's keyboard help: "Keyboard Shortcuts" over a divider and the scrolling list of
// tips, each with its key caps on the right. It has no buttons.
class SequenceNavigationTipsView final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 725;

    explicit SequenceNavigationTipsView(const S &texts, QWidget *parent = nullptr);

protected:
    // The texts take the theme of the window the dialog opened over.
    void showEvent(QShowEvent *event) override;

private:
    QWidget *m_divider = nullptr;
};

// A key cap: a rounded, bordered box 35 px square (70 wide for a text over seven characters)
// with its text or icon in the theme's text colour.
class SequenceNavigationTipKeyCap final : public QWidget
{
    Q_OBJECT

public:
    explicit SequenceNavigationTipKeyCap(NavigationTipKey key, QWidget *parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] const NavigationTipKey &key() const { return m_key; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    NavigationTipKey m_key;
};

// Opens the help over the context's window, centred, 400 x 725 (at most the window), without
// an opening animation; it closes like any dialog (Escape, a click beside it).
kestrum::ui_kit::KsDialogRoute *showSequenceNavigationTips(const QWidget *context);

} // namespace halvane::sequences
