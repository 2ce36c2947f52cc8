#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace kestrum::ui_kit {

// Builds an element under the given parent.
using ElementBuilder = std::function<QWidget *(QWidget *parent)>;

// A content row of the kit's list and learning cards.
struct MyContent
{
    std::optional<QString> title;
    ElementBuilder titleElement;
    std::optional<QString> subtitle;
    ElementBuilder subtitleElement;
    std::optional<QString> duration; // a lesson's minutes
    std::optional<QString> tag;      // a lesson's kind
    std::optional<QColor> titleColor;
    std::optional<QColor> tileColor;
    ElementBuilder leading;
    ElementBuilder trailing; // for a lesson: present means completed
    std::function<void()> onTap;
    bool disabled = false; // dimmed and inactive; a locked lesson
    bool flag = false;     // carried along; the builders do not read it
};

// One group of rows shown as one card.
struct MyCard
{
    QList<MyContent> contents;
};

} // namespace kestrum::ui_kit
