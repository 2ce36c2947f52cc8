#pragma once

#include "kestrum_ui_kit/cards/my_content.h"

#include <QWidget>

class QScrollArea;

namespace kestrum::ui_kit {

class UIKitLessonCard;

// One lesson card per row (orange accent), each followed by a 16 px gap: a row with a trailing
// mark is completed with a full progress line, a disabled row is locked.
class MyLearningCardBuilder final : public QWidget
{
    Q_OBJECT

public:
    explicit MyLearningCardBuilder(const QList<MyContent> &contents, QWidget *parent = nullptr);

    [[nodiscard]] QList<UIKitLessonCard *> cards() const { return m_cards; }

private:
    QList<UIKitLessonCard *> m_cards;
};

// The content of a learning module: every group as one learning card, in a column at most
// 500 px wide, centred, that always scrolls; 16 px gaps before and after each card group.
QScrollArea *buildLearningCardsList(const QList<MyCard> &cards, QWidget *parent = nullptr);

} // namespace kestrum::ui_kit
