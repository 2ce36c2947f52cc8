#pragma once

#include "kestrum_ui_kit/inputs/ks_focus_node.h"
#include "kestrum_ui_kit/theme/ui_kit_text_style.h"

#include <QColor>
#include <QMargins>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;

namespace kestrum::ui_kit {

class UIKitIconButton;

struct SearchTextFieldOptions
{
    QString initialText;
    std::function<void(const QString &)> onSearch;
    bool searchOnChange = false;
    double height = 40;
    double iconSize = 16;
    std::optional<QString> hintText; // none: "Search"
    std::optional<TextStyle> hintStyle;
    std::optional<TextStyle> textStyle; // none: ksBodyRegular
    std::optional<QMargins> contentPadding;
    std::optional<QColor> iconColor;
    std::optional<QColor> fillColor;
    std::optional<QColor> hoverColor;
    // An owner's focus node: the field binds it to its input and never deletes it.
    KsFocusNode *focusNode = nullptr;
};

// The kit's pill search box: a magnifier, a hint, a clear button while it holds text. Reports
// the query on submit and clear, and on every edit with searchOnChange. It does not debounce.
class SearchTextField final : public QWidget
{
    Q_OBJECT

public:
    explicit SearchTextField(SearchTextFieldOptions options, QWidget *parent = nullptr);
    ~SearchTextField() override;

    // A different initialText replaces the text (reported like an edit).
    void setOptions(SearchTextFieldOptions options);
    [[nodiscard]] bool hasText() const { return m_hasText; }
    [[nodiscard]] bool isFocused() const { return m_focused; }
    [[nodiscard]] QLineEdit *input() const { return m_input; }
    [[nodiscard]] KsFocusNode *focusNode() const { return m_focusNode; }
    [[nodiscard]] UIKitIconButton *clearButton() const { return m_clear; }
    [[nodiscard]] QColor searchIconColor() const;
    [[nodiscard]] QSize sizeHint() const override;
    // What the clear button does: empties the text, then reports "".
    void clear();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutChildren();
    void applyStyle();
    void setFocused(bool focused);

    SearchTextFieldOptions m_options;
    QLineEdit *m_input = nullptr;
    UIKitIconButton *m_clear = nullptr;
    bool m_hasText = false;
    QPointer<KsFocusNode> m_focusNode;
    bool m_ownsFocusNode = false;
    bool m_focused = false;
    bool m_hovered = false;
};

} // namespace kestrum::ui_kit
