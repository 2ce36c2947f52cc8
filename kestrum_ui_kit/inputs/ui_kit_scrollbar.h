#pragma once

#include <QScrollArea>

#include <limits>

namespace kestrum::ui_kit {

class UIKitTimer;

struct UIKitScrollbarOptions
{
    Qt::Orientation orientation = Qt::Vertical; // vertical: right side; horizontal: bottom
    bool thumbVisibility = false;               // false: the thumb shows only while scrolling
    double horizontalPadding = 0;
    double maxWidth = std::numeric_limits<double>::infinity();
};

// The app's one scrollbar look around scrollable content: a 6 px rounded thumb in the text
// colour at 40 %, and the content limited to maxWidth and centred when that is finite. The
// content is placed again whenever the scrollbar is resized and whenever the content's own
// size wishes change (a section that opens grows the scrolled body).
class UIKitScrollbar final : public QScrollArea
{
    Q_OBJECT

public:
    UIKitScrollbar(QWidget *child, UIKitScrollbarOptions options, QWidget *parent = nullptr);

    [[nodiscard]] QWidget *content() const { return m_content; }
    [[nodiscard]] bool isThumbShown() const;
    [[nodiscard]] QColor thumbColor() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeContent();
    void applyStyle();
    void scrolled();

    UIKitScrollbarOptions m_options;
    QWidget *m_holder = nullptr;
    QWidget *m_content = nullptr;
    UIKitTimer *m_hideTimer = nullptr;
    bool m_scrolling = false;
};

} // namespace kestrum::ui_kit
