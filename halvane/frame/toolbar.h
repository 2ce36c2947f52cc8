#pragma once

#include "halvane/frame/frame_environment.h"

#include <QPointer>
#include <QWidget>

#include <vector>

class QHBoxLayout;

namespace halvane::frame {

// What a page puts into its toolbar and which default items the caller switches on. The
// caller's items are taken over by the toolbar. The help, bug-report and contact-support
// buttons belong to the page frame, which passes their builders.
struct ToolbarOptions
{
    std::vector<QWidget *> leftItems;
    std::vector<QWidget *> centerItems;
    std::vector<QWidget *> rightItems;
    bool showMenuButton = false;
    bool showHelpButtons = false;
    bool showAddNewButton = false;
    bool showCoworkerButtons = false;
    // Only the caller's items: no default items, no search box and no profile button.
    bool hideDefaultItems = false;
    // The dataset slug handed to the search when the page lies inside a dataset.
    std::optional<QString> searchExtraParams;
    std::function<QWidget *(QWidget *parent)> helpButton;
    std::function<QWidget *(QWidget *parent)> bugReportButton;
    std::function<QWidget *(QWidget *parent)> contactSupportButton;
};

// The bar across the top of every page (52 high): left area (menu, history, compact search,
// the page's left items), centre (the page's centre items or the wide search box) and right
// area (the page's right items, the default actions and the profile button). Built again
// when the current user changes and when the window crosses the wide width (over 1500).
class Toolbar final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kHeight = 52;
    static constexpr int kWideWindowWidth = 1500;

    Toolbar(const FrameEnvironment &env, ToolbarOptions options, QWidget *parent = nullptr);
    ~Toolbar() override;

    void rebuild();
    // The window width that decides the width class (the window's own width by default).
    [[nodiscard]] int windowWidth() const;
    [[nodiscard]] static bool isWide(int windowWidth) { return windowWidth > kWideWindowWidth; }

    [[nodiscard]] QWidget *leftArea() const { return m_left; }
    [[nodiscard]] QWidget *centerArea() const { return m_center; }
    [[nodiscard]] QWidget *rightArea() const { return m_right; }
    // The widgets of each area in order (defaults and caller items).
    [[nodiscard]] std::vector<QWidget *> areaItems(const QWidget *area) const;

    [[nodiscard]] QSize sizeHint() const override { return {QWIDGETSIZE_MAX, kHeight}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void clearArea(QHBoxLayout *layout);
    QWidget *defaultItem(QWidget *item);
    void watchWindow();

    FrameEnvironment m_env;
    ToolbarOptions m_options;
    QWidget *m_left;
    QWidget *m_center;
    QWidget *m_right;
    QHBoxLayout *m_leftLayout;
    QHBoxLayout *m_centerLayout;
    QHBoxLayout *m_rightLayout;
    std::vector<QPointer<QWidget>> m_defaults;
    std::optional<bool> m_builtWide;
    QPointer<QWidget> m_watchedWindow;
};

} // namespace halvane::frame
