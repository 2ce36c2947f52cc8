#pragma once

#include <QString>
#include <QWidget>

#include <vector>

class QLabel;

namespace halvane {

// A box that paints its background from the theme at every paint, so a switch between light
// and dark mode recolours it without rebuilding what it holds.
class ThemedBackground final : public QWidget
{
    Q_OBJECT

public:
    enum class Role { canvas, card };

    ThemedBackground(Role role, double cornerRadius, QWidget *content, QWidget *parent = nullptr);
    [[nodiscard]] QColor currentColor() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Role m_role;
    double m_cornerRadius;
};

// A dashboard window: a small title over the content, with the frame's collapse button and
// window menu.
class DashboardWindowFrame final : public QWidget
{
    Q_OBJECT

public:
    DashboardWindowFrame(const QString &title, const QString &windowId, QWidget *content,
                         QWidget *parent = nullptr);

    [[nodiscard]] const QString &windowId() const { return m_windowId; }
    [[nodiscard]] QLabel *titleLabel() const { return m_title; }
    [[nodiscard]] bool isCollapsed() const;

private:
    QString m_windowId;
    QLabel *m_title;
    QWidget *m_body;
};

// The builders that keep every metrics dashboard window looking the same.
class DashboardUiKit final
{
public:
    static constexpr int kContentPadding = 16;
    static constexpr int kColumnGap = 16;
    static constexpr double kCornerRadius = 4;

    [[nodiscard]] static QWidget *
    buildWindowContentWidget(const QString &title, const QString &windowId, QWidget *content);
    [[nodiscard]] static QWidget *buildFullWidthWithBackground(QWidget *content);
    // As above, and it takes all remaining height of the enclosing column.
    [[nodiscard]] static QWidget *buildExpandedWithBackground(QWidget *content);
    [[nodiscard]] static QWidget *buildColumnWindowLayout(const std::vector<QWidget *> &blocks);
};

} // namespace halvane
