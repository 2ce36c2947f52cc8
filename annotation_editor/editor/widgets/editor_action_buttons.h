#pragma once

#include "annotation_editor/common/annotation_editor_theme.h"
#include "annotation_editor/editor/chrome/editor_layout_presentation.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace annotation_editor {

// What an editor action button shows and does; without `onPressed` it is disabled.
struct ActionButtonOptions
{
    std::function<void()> onPressed;
    ActionButtonsTheme theme;
    TouchFeedback touchFeedback = TouchFeedback::pressAnimation;
};

// The common surface of the chrome's action buttons: a filled, rounded face 48 high that
// sinks while pressed (press animation) or shows hover and pressed shades of its fill (ripple),
// and runs its action on a release inside it.
class ActionButtonSurface : public QWidget
{
    Q_OBJECT

public:
    ActionButtonSurface(ActionButtonOptions options, QWidget *parent);

    [[nodiscard]] bool isInteractive() const { return static_cast<bool>(m_options.onPressed); }
    [[nodiscard]] bool isPressed() const { return m_pressed; }

protected:
    [[nodiscard]] const ActionButtonOptions &options() const { return m_options; }
    // The face's fill and corner radius.
    [[nodiscard]] virtual QColor fill() const = 0;
    [[nodiscard]] virtual double cornerRadius() const = 0;
    // Paints the content centred in the face.
    virtual void paintContent(QPainter &painter, const QRectF &face) const = 0;
    // A blank button paints nothing (it may still take space in a row).
    [[nodiscard]] virtual bool isBlank() const { return false; }

    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    ActionButtonOptions m_options;
    bool m_hovered = false;
    bool m_pressed = false;
};

// An icon (with an optional badge icon over it and an optional text after it) on the theme's
// regular background; a 48 x 48 square without text. A tooltip shows after 400 ms.
class IconActionButton final : public ActionButtonSurface
{
    Q_OBJECT

public:
    IconActionButton(ActionButtonOptions options, IconButtonPresentation presentation,
                     QWidget *parent = nullptr);

    [[nodiscard]] const IconButtonPresentation &presentation() const { return m_presentation; }
    [[nodiscard]] QColor iconColor() const;
    [[nodiscard]] QColor badgeColor() const;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    [[nodiscard]] QColor fill() const override;
    [[nodiscard]] double cornerRadius() const override;
    void paintContent(QPainter &painter, const QRectF &face) const override;

private:
    IconButtonPresentation m_presentation;
};

// A text in capitals on the theme's highlighted background (or its own); hidden when the
// text is empty.
class TextActionButton final : public ActionButtonSurface
{
    Q_OBJECT

public:
    TextActionButton(ActionButtonOptions options, TextButtonPresentation presentation,
                     QWidget *parent = nullptr);

    [[nodiscard]] const TextButtonPresentation &presentation() const { return m_presentation; }
    [[nodiscard]] QString shownText() const { return m_presentation.text.toUpper(); }
    [[nodiscard]] QColor textColor() const;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    [[nodiscard]] QColor fill() const override;
    [[nodiscard]] double cornerRadius() const override;
    void paintContent(QPainter &painter, const QRectF &face) const override;
    [[nodiscard]] bool isBlank() const override { return m_presentation.text.isEmpty(); }

private:
    TextButtonPresentation m_presentation;
};

} // namespace annotation_editor
