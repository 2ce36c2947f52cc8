#pragma once

#include <QWidget>

namespace kestrum::ui_kit {

class UIKitAutoSizeText;

// Opens a settings section: a large title (shrinking down to 12 px to fit two lines), an
// optional action at the right and a divider below.
class UIKitListItemSectionHeader final : public QWidget
{
    Q_OBJECT

public:
    UIKitListItemSectionHeader(const QString &title, QWidget *action = nullptr,
                               QWidget *parent = nullptr);

    [[nodiscard]] UIKitAutoSizeText *title() const { return m_title; }

private:
    UIKitAutoSizeText *m_title;
};

} // namespace kestrum::ui_kit
