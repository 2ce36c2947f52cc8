#pragma once

#include <QString>
#include <QWidget>

namespace kestrum::ui_kit {

class UIKitWebToolbarIconButton;

// A copyable monospace text box: the full text, selectable, with a copy button in its top-right
// corner that puts the whole text on the system clipboard.
class UIKitExportSnippet final : public QWidget
{
    Q_OBJECT

public:
    explicit UIKitExportSnippet(const QString &text, QWidget *parent = nullptr);

    [[nodiscard]] UIKitWebToolbarIconButton *copyButton() const { return m_copy; }
    [[nodiscard]] QString text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QString m_text;
    QWidget *m_box = nullptr;
    UIKitWebToolbarIconButton *m_copy = nullptr;
};

// The snippet with 8 px of space above and below.
QWidget *exportSnippet(QWidget *context, const QString &text);

} // namespace kestrum::ui_kit
