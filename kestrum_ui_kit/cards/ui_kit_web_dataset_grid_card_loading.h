#pragma once

#include <QWidget>

namespace kestrum::ui_kit {

class UIKitWebDatasetGridCard;

// The placeholder of a dataset card while the grid loads: a shimmering frame with the images
// glyph and an empty title.
class UIKitWebDatasetGridCardLoading final : public QWidget
{
    Q_OBJECT

public:
    explicit UIKitWebDatasetGridCardLoading(QWidget *parent = nullptr);

    [[nodiscard]] UIKitWebDatasetGridCard *card() const { return m_card; }

private:
    UIKitWebDatasetGridCard *m_card;
};

} // namespace kestrum::ui_kit
