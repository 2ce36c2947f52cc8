#pragma once

#include <QList>
#include <QWidget>

#include <optional>

namespace kestrum::ui_kit {

// A list of rows for scrolling pages; with itemExtent every row has that height.
class UIKitWebListView final : public QWidget
{
    Q_OBJECT

public:
    UIKitWebListView(QList<QWidget *> children, std::optional<double> itemExtent,
                     QWidget *parent = nullptr);
};

} // namespace kestrum::ui_kit
