#pragma once

#include "kestrum_ui_kit/colors/ui_kit_enums.h"
#include "kestrum_ui_kit/icons/ui_kit_icon.h"

#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

class QLabel;

namespace kestrum::ui_kit {

struct KsAlertDialogOptions
{
    QString title;
    QString message;
    // Buttons, right-aligned in one row; taken over by the dialog.
    std::vector<QWidget *> actions;
    UIKitIcon icon; // null: the variant's glyph
    std::optional<KsFeedbackVariant> variant;
};

// A dialog body with a message: a header of the glyph (20 px, the variant's colour, red when
// there is no variant) and the title, the scrollable message and the actions at the end.
// Padded 16; showKsDialog frames it.
class KsAlertDialog final : public QWidget
{
    Q_OBJECT

public:
    explicit KsAlertDialog(KsAlertDialogOptions options, QWidget *parent = nullptr);

    // The glyph in the header (null when there is none) and its colour.
    [[nodiscard]] UIKitIcon glyph() const;
    [[nodiscard]] QColor glyphColor() const;
    [[nodiscard]] QWidget *glyphView() const { return m_glyph; }
    [[nodiscard]] QLabel *titleView() const { return m_title; }
    [[nodiscard]] QLabel *messageView() const { return m_message; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyColors();

    KsAlertDialogOptions m_options;
    QWidget *m_glyph = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_message = nullptr;
};

} // namespace kestrum::ui_kit
