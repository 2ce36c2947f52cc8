#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace kestrum::ui_kit {

// The keyboard focus of one input, shareable between the input and its owner: the owner can
// ask for focus or drop it and learns every change. An input binds the node to its editor
// while it lives; a node passed in by an owner survives the input.
class KsFocusNode final : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    [[nodiscard]] bool hasFocus() const { return m_focused; }
    // Focuses the bound editor; a request made before an editor is bound is kept until then.
    void requestFocus();
    void unfocus();

    // Binds the editor whose focus this node reports (replacing an earlier one).
    void attach(QWidget *editor);
    // Unbinds the editor if it is the bound one; the node then reports no focus.
    void detach(QWidget *editor);
    [[nodiscard]] QWidget *editor() const { return m_editor; }

Q_SIGNALS:
    void focusChanged(bool focused);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setFocused(bool focused);

    QPointer<QWidget> m_editor;
    bool m_focused = false;
    bool m_pendingRequest = false;
};

} // namespace kestrum::ui_kit
