#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QTextDocument;

namespace kestrum::ui_kit {

struct UIKitMarkdownStyleSheet;

// Renders Markdown (CommonMark with GitHub tables, strike-through and task lists) in the kit's
// markdown style sheet: headings 1 to 3 in the three heading styles, 4 to 6 one size in grey,
// orange and purple, body text, emphasis and strong text all in the body style (they neither
// bolden nor slant), links grey and underlined, code in the code face, code blocks on green,
// lists indented 32, tables without borders with 16 of cell padding. Text takes the theme's
// text colour unless the sheet colours it. Its height follows its width; links report through
// onLinkTapped. Raw HTML in the text is shown as text, never interpreted.
class UIKitMarkdownView final : public QWidget
{
    Q_OBJECT

public:
    explicit UIKitMarkdownView(const QString &markdown = {}, QWidget *parent = nullptr);
    ~UIKitMarkdownView() override;

    void setMarkdown(const QString &markdown);
    [[nodiscard]] const QString &markdown() const { return m_markdown; }
    void setOnLinkTapped(std::function<void(const QString &href)> callback);

    // The laid-out document (read-only use; tests inspect formats through it).
    [[nodiscard]] const QTextDocument &document() const { return *m_document; }
    // The link under a point of the widget, or "".
    [[nodiscard]] QString linkAt(QPoint point) const;

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void rebuild();

    QString m_markdown;
    std::unique_ptr<QTextDocument> m_document;
    std::function<void(const QString &)> m_onLinkTapped;
};

} // namespace kestrum::ui_kit
