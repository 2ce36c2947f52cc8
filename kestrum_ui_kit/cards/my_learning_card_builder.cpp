#include "kestrum_ui_kit/cards/my_learning_card_builder.h"

#include "kestrum_ui_kit/cards/ui_kit_lesson_card.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kestrum::ui_kit {

MyLearningCardBuilder::MyLearningCardBuilder(const QList<MyContent> &contents, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("learningCards"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (const MyContent &content : contents) {
        LessonCardOptions lesson;
        lesson.title = content.title.value_or(QString());
        lesson.description = content.subtitle;
        lesson.duration = content.duration;
        lesson.tag = content.tag;
        lesson.accentColor = QColor::fromRgba(0xFFFF5C00);
        lesson.onTap = content.disabled ? std::function<void()>() : content.onTap;
        lesson.completed = static_cast<bool>(content.trailing);
        lesson.progress = lesson.completed ? 1.0 : 0.0;
        auto *card = new UIKitLessonCard(std::move(lesson), this);
        column->addWidget(card);
        column->addSpacing(16);
        m_cards.append(card);
    }
}

QScrollArea *buildLearningCardsList(const QList<MyCard> &cards, QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setObjectName(QStringLiteral("learningCardsList"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->viewport()->setAutoFillBackground(false);
    auto *page = new QWidget(scroll->viewport());
    auto *centre = new QHBoxLayout(page);
    centre->setContentsMargins(0, 0, 0, 0);
    auto *content = new QWidget(page);
    content->setObjectName(QStringLiteral("learningCardsColumn"));
    content->setMaximumWidth(500);
    content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 0, 16, 0);
    column->setSpacing(0);
    column->addSpacing(16);
    for (const MyCard &card : cards) {
        // The learning list shows neither colours nor composed subtitles of the rows.
        QList<MyContent> rows;
        for (MyContent row : card.contents) {
            row.flag = false;
            row.subtitleElement = {};
            row.titleColor.reset();
            row.tileColor.reset();
            rows.append(std::move(row));
        }
        column->addWidget(new MyLearningCardBuilder(rows, content));
        column->addSpacing(16);
    }
    column->addStretch(1);
    // The column grows to 500 px before the side spaces take the rest.
    centre->addStretch(1);
    centre->addWidget(content, 100);
    centre->addStretch(1);
    scroll->setWidget(page);
    return scroll;
}

} // namespace kestrum::ui_kit
