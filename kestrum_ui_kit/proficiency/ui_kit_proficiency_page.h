#pragma once

#include "kestrum_ui_kit/proficiency/proficiency.h"

#include <QList>
#include <QWidget>

#include <functional>

namespace kestrum::ui_kit {

class UIKitConfetti;
class UIKitMobileHeader;
class UIKitProficiencyCard;

struct UIKitProficiencyPageOptions
{
    QString title;
    QString description;
    std::vector<Proficiency> tiers; // best tier first
    int currentTierIndex = -1;      // outside the list: no tier is marked
    // The back button: closes the page's route with no result.
    std::function<void()> onBack;
};

// The mobile-style page that explains the coworker proficiency tiers: a back button, the
// heading and paragraph, and one card per tier with the user's own outlined and marked; at the
// top tier confetti rains over the page.
class UIKitProficiencyPage final : public QWidget
{
    Q_OBJECT

public:
    explicit UIKitProficiencyPage(UIKitProficiencyPageOptions options, QWidget *parent = nullptr);

    [[nodiscard]] UIKitMobileHeader *header() const { return m_header; }
    [[nodiscard]] const QList<UIKitProficiencyCard *> &cards() const { return m_cards; }
    // The confetti over the page, only at the top tier.
    [[nodiscard]] UIKitConfetti *confetti() const { return m_confetti; }

private:
    QWidget *buildBody();
    QWidget *buildList();

    UIKitProficiencyPageOptions m_options;
    UIKitMobileHeader *m_header = nullptr;
    UIKitConfetti *m_confetti = nullptr;
    QList<UIKitProficiencyCard *> m_cards;
};

} // namespace kestrum::ui_kit
