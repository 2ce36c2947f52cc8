#pragma once

#include <QSize>
#include <QString>
#include <QWidget>

#include <array>

namespace kestrum::ui_kit {

class KsDialogRoute;

enum class PhoneStandard {
    custom,
    iPhone13Pro,
    iPhoneXR,
    iPhoneXS,
    iPhoneXSMax,
    iPhoneX,
    iPhone8Plus,
    iPhone8,
    iPhone7Plus,
    iPhone7,
    iPhone6Plus,
    iPhone6,
    iPhone5,
    pixel5,
    samsungGalaxyS20
};

inline constexpr int kPhoneStandardCount = 15;

// "PhoneStandard.<name>".
[[nodiscard]] QString toString(PhoneStandard standard);
[[nodiscard]] QSize frameSizeOf(PhoneStandard standard);

// A mobile page shown inside a drawn phone: a rounded frame of the chosen model's size (16 of
// margin), a status bar with the time and signal, wifi and battery glyphs, the page, and a tab
// bar of Home, Tasks, Lessons and Wallet with one highlighted. A tap on the tab bar opens a
// picker of the phone model; the custom model has neither bar (and so no picker).
class UIKitMockDevice final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMargin = 16;

    UIKitMockDevice(QWidget *child, int selectedTab, QWidget *parent = nullptr);

    [[nodiscard]] PhoneStandard currentStandard() const { return m_standard; }
    // The frame size of the current model (the getter the mobile pages know as size).
    [[nodiscard]] QSize deviceSize() const { return frameSizeOf(m_standard); }
    [[nodiscard]] double cornerRadius() const;
    [[nodiscard]] QRect frameRect() const;
    [[nodiscard]] bool hasBars() const { return m_standard != PhoneStandard::custom; }
    [[nodiscard]] QRect tabBarRect() const;
    // The highlighted tab, or -1 when selectedTab lies outside 0..3.
    [[nodiscard]] int highlightedTab() const;
    void setStandard(PhoneStandard standard);
    // Opens the model picker (a dialog in the window's overlay); returns its route.
    KsDialogRoute *showStandardPicker();

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void layoutChild();

    QWidget *m_child;
    int m_selectedTab;
    PhoneStandard m_standard = PhoneStandard::iPhoneXSMax;
};

} // namespace kestrum::ui_kit
