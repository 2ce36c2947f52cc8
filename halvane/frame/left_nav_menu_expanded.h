#pragma once

#include "halvane/frame/frame_environment.h"
#include "halvane/frame/left_nav_item_factory.h"

#include <QWidget>

class QVBoxLayout;

namespace halvane::frame {

// One row of the expanded left navigation: icon (solid while active), title (groups in
// capitals, with the "Admin" label when asked), greyed out when disabled.
class LeftNavEntryRow final : public QWidget
{
    Q_OBJECT

public:
    LeftNavEntryRow(LeftNavEntry entry, int depth, QWidget *parent = nullptr);

    [[nodiscard]] const LeftNavEntry &entry() const { return m_entry; }
    // Runs the entry's action when it is enabled and has one.
    void tap();
    [[nodiscard]] QSize sizeHint() const override { return {250, 40}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    LeftNavEntry m_entry;
    int m_depth;
    bool m_hovered = false;
};

// The content of the sliding left navigation panel: the entries the signed-in user's kind
// sees, the footer entries and the app version once it is known. Built again on every
// navigation state and user change. The pointer entering asks the panel to open, leaving
// asks it to close.
class LeftNavMenuExpanded final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kPanelWidth = 250;
    static constexpr int kRightPadding = 24;

    explicit LeftNavMenuExpanded(const FrameEnvironment &env, QWidget *parent = nullptr);

    void rebuild();
    // The version line: "Version <version> (<build>)" in the catalogue's words.
    [[nodiscard]] static QString appVersionString(const QWidget *context, const QString &version,
                                                  const QString &buildNumber);

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void addEntry(QVBoxLayout *layout, const LeftNavEntry &entry, int depth);

    FrameEnvironment m_env;
    QWidget *m_panel;
};

} // namespace halvane::frame
