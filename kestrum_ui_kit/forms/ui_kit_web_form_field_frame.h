#pragma once

#include <QWidget>

#include <optional>

class QLabel;

namespace kestrum::ui_kit {

// Stacks a title (or the caller's title element), an optional description and one field, with
// 32 px of space below.
class UIKitWebFormFieldFrame final : public QWidget
{
    Q_OBJECT

public:
    // titleWidget, when given, replaces the standard title. The frame takes over child.
    UIKitWebFormFieldFrame(const QString &title, QWidget *child,
                           std::optional<QString> description = std::nullopt,
                           QWidget *titleWidget = nullptr, QWidget *parent = nullptr);

    [[nodiscard]] QWidget *titleView() const { return m_title; }
    [[nodiscard]] QLabel *descriptionView() const { return m_description; }
    [[nodiscard]] QWidget *child() const { return m_child; }

    static constexpr int kDescriptionGap = 2;
    static constexpr int kFieldGap = 8;
    static constexpr int kBottomSpace = 32;

private:
    QWidget *m_title = nullptr;
    QLabel *m_description = nullptr;
    QWidget *m_child = nullptr;
};

} // namespace kestrum::ui_kit
