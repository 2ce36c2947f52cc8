#pragma once

#include <QWidget>

#include <functional>

class QLayout;
class QVBoxLayout;

namespace halvane::frame {

// Shows the one widget its builder makes and replaces it on every rebuild (the old one is
// deleted later, so a callback running inside it may finish). A builder that returns null
// shows nothing and takes no space.
class RebuildingView : public QWidget
{
    Q_OBJECT

public:
    using Builder = std::function<QWidget *(QWidget *parent)>;

    explicit RebuildingView(QWidget *parent = nullptr);

    void setBuilder(Builder builder);
    void rebuild();
    [[nodiscard]] QWidget *content() const { return m_content; }
    [[nodiscard]] int buildCount() const { return m_buildCount; }

private:
    Builder m_builder;
    QVBoxLayout *m_layout;
    QWidget *m_content = nullptr;
    int m_buildCount = 0;
};

// Shows every widget the layout holds (recursively through nested layouts): widgets added
// to a parent that is already shown stay hidden until shown themselves.
void showLayoutWidgets(QLayout *layout);

// Empties the layout: its widgets are hidden at once and deleted later (a callback running
// inside one may finish), its items are deleted.
void clearLayoutWidgets(QLayout *layout);

} // namespace halvane::frame
