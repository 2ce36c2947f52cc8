#pragma once

#include "kestrum_ui_kit/proficiency/proficiency.h"

#include <QWidget>

namespace kestrum::ui_kit {

class UIKitChip;

// One proficiency tier as a 200-high card: a gradient head band in the tier colour with the
// tier's name and glyph, the description with a "YOU'RE HERE" chip on the user's own tier, and
// a centred row of the tier's figures. The user's own tier is outlined in its colour.
class UIKitProficiencyCard final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kHeight = 200;
    static constexpr int kSpaceBelow = 16;
    static constexpr int kHeadHeight = 64;

    UIKitProficiencyCard(Proficiency proficiency, bool isCurrent, QWidget *parent = nullptr);

    [[nodiscard]] const Proficiency &proficiency() const { return m_proficiency; }
    [[nodiscard]] bool isCurrent() const { return m_current; }
    [[nodiscard]] QColor borderColor() const;
    // The "You're Here" chip, only on the current tier.
    [[nodiscard]] UIKitChip *chip() const { return m_chip; }
    [[nodiscard]] const QList<QWidget *> &statBoxes() const { return m_statBoxes; }
    // Width of one figure box: a third of the card's inner width (the screen width less 64 on
    // a page that fills the screen).
    [[nodiscard]] int statBoxWidth() const;
    [[nodiscard]] QRect frameRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildHead();
    QWidget *buildDescriptionRow();
    QWidget *buildStats();

    Proficiency m_proficiency;
    bool m_current;
    UIKitChip *m_chip = nullptr;
    QList<QWidget *> m_statBoxes;
};

} // namespace kestrum::ui_kit
