#pragma once

#include "kestrum_ui_kit/cards/my_content.h"

#include <QWidget>

namespace kestrum::ui_kit {

struct MyCardBuilderOptions
{
    std::optional<QString> title;
    QList<MyContent> contents;
    std::optional<QColor> color;        // none: the card colour
    std::optional<QColor> dividerColor; // none: #121212 in dark mode, white in light mode
    bool flat = false;                  // rows without horizontal padding
};

// A titled card of list rows separated by hairlines; the first row rounds the top corners and
// the last the bottom ones; a disabled row is half transparent and inactive.
class MyCardBuilder final : public QWidget
{
    Q_OBJECT

public:
    explicit MyCardBuilder(MyCardBuilderOptions options, QWidget *parent = nullptr);

    [[nodiscard]] QList<QWidget *> rows() const { return m_rows; }
    [[nodiscard]] int hairlineCount() const { return m_hairlines; }
    // Which corners of row i are rounded: (top, bottom).
    [[nodiscard]] std::pair<bool, bool> roundedCorners(int index) const;

private:
    MyCardBuilderOptions m_options;
    QList<QWidget *> m_rows;
    int m_hairlines = 0;
};

} // namespace kestrum::ui_kit
