#pragma once

#include <QColor>
#include <QWidget>

namespace kestrum::ui_kit {

// The coloured header of the primary cards: the accent (or, pale, the accent lightened 70 %)
// with the decorative shape placed 50 px above the top edge, centred and clipped.
class UIKitPrimaryCardHeader final : public QWidget
{
    Q_OBJECT

public:
    UIKitPrimaryCardHeader(QColor accent, QString shapeAsset, bool lightHeader,
                           QWidget *parent = nullptr);

    [[nodiscard]] QColor fillColor() const;
    // The accent when pale; #141821 in dark mode and white in light mode otherwise.
    [[nodiscard]] QColor shapeColor() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_accent;
    QString m_shapeAsset;
    bool m_light;
};

} // namespace kestrum::ui_kit
