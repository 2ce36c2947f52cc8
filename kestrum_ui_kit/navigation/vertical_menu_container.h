#pragma once

#include <QList>
#include <QScrollArea>

namespace kestrum::ui_kit {

// The settings pages' vertical menu: its rows in a 280 px wide scrolling column with 16 px of
// space at the top.
class VerticalMenuContainer final : public QScrollArea
{
    Q_OBJECT

public:
    explicit VerticalMenuContainer(const QList<QWidget *> &children, QWidget *parent = nullptr);

    static constexpr int kWidth = 280;
};

} // namespace kestrum::ui_kit
