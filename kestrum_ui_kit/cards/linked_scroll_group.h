#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <QScrollBar>

namespace kestrum::ui_kit {

class LinkedScrollGroup;

// One member of a LinkedScrollGroup: a horizontal position that always equals the group's.
// Whoever attaches a scroll bar gets it moved with the group and moves the group with it.
class LinkedScrollController final : public QObject
{
    Q_OBJECT

public:
    [[nodiscard]] double offset() const;
    [[nodiscard]] LinkedScrollGroup *group() const { return m_group; }
    // Binds a scroll bar (one at a time); it is set to the group's offset at once.
    void attach(QScrollBar *bar);
    [[nodiscard]] QScrollBar *attachedBar() const { return m_bar; }
    // Scrolls the whole group.
    void jumpTo(double offset);

private:
    friend class LinkedScrollGroup;
    explicit LinkedScrollController(LinkedScrollGroup *group);
    void apply(double offset);

    QPointer<LinkedScrollGroup> m_group;
    QPointer<QScrollBar> m_bar;
    bool m_applying = false;
};

// A group of linked horizontal scroll positions (a list and its header): scrolling one member
// scrolls them all. The list owns the group and hands each row a controller of it.
class LinkedScrollGroup final : public QObject
{
    Q_OBJECT

public:
    explicit LinkedScrollGroup(QObject *parent = nullptr);

    // A new member, owned by the caller (rows delete theirs when removed).
    [[nodiscard]] LinkedScrollController *addAndGet();
    [[nodiscard]] double offset() const { return m_offset; }
    [[nodiscard]] int memberCount() const { return static_cast<int>(m_members.size()); }
    void setOffset(double offset);

private:
    friend class LinkedScrollController;
    void remove(LinkedScrollController *controller);

    QList<LinkedScrollController *> m_members;
    double m_offset = 0;
};

} // namespace kestrum::ui_kit
