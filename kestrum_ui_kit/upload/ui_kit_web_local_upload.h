#pragma once

#include <QColor>
#include <QStringList>
#include <QWidget>

namespace kestrum::ui_kit {

class UIKitAutoSizeText;

// The face of the local file picker: a framed 250-high area with an upload glyph, "Select files"
// and the accepted extensions, lighter while the pointer is over it, with 28 of space under it.
// It only draws and tracks hover: the owner makes it clickable and opens the picker.
class UIKitWebLocalUpload final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kBoxHeight = 250;
    static constexpr int kSpaceBelow = 28;

    explicit UIKitWebLocalUpload(QStringList extensions, QWidget *parent = nullptr);

    // "Supported Filetypes: " and the extensions as given, joined with ", ".
    [[nodiscard]] static QString supportedFiletypesText(const QStringList &extensions);

    [[nodiscard]] bool isHovered() const { return m_hovered; }
    // The toolbar colour while hovered, the canvas colour otherwise.
    [[nodiscard]] QColor fillColor() const;
    [[nodiscard]] QRect boxRect() const;
    [[nodiscard]] UIKitAutoSizeText *selectText() const { return m_select; }
    [[nodiscard]] UIKitAutoSizeText *filetypesText() const { return m_filetypes; }

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void setHovered(bool hovered);

    QStringList m_extensions;
    UIKitAutoSizeText *m_select = nullptr;
    UIKitAutoSizeText *m_filetypes = nullptr;
    bool m_hovered = false;
};

} // namespace kestrum::ui_kit
