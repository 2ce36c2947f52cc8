#pragma once

#include "halvane/datasets/sequences/view/widgets/annotation_data_gate_state.h"

#include <QPixmap>
#include <QWidget>

#include <functional>

class QStackedWidget;
class QVariantAnimation;

namespace halvane::sequences {

// A warning glyph and a message, centred, at most 280 wide.
class ErrorLoadingPlaceholder final : public QWidget
{
    Q_OBJECT

public:
    explicit ErrorLoadingPlaceholder(const QString &message, QWidget *parent = nullptr);
    [[nodiscard]] QString message() const { return m_message; }

private:
    QString m_message;
};

// A small spinner and, when given, one line of text below it.
class InlineLoadingPlaceholder final : public QWidget
{
    Q_OBJECT

public:
    explicit InlineLoadingPlaceholder(const QString &text = {}, QWidget *parent = nullptr);
};

// Holds an editor back until its annotations are in: shows the skeleton while loading, the
// error placeholder on a failure and the content once ready, cross-fading (painted, 500 ms)
// on every change of view. The content is made once, the first time the gate is ready.
class AnnotationDataGateView final : public QWidget
{
    Q_OBJECT

public:
    using Builder = std::function<QWidget *(QWidget *parent)>;

    AnnotationDataGateView(Builder skeleton, Builder content, QWidget *parent = nullptr);

    // `errorMessage` is used only for the error view (already sanitized).
    void setViewState(AnnotationDataGateViewState state, const QString &errorMessage = {});

    [[nodiscard]] AnnotationDataGateViewState viewState() const { return m_state; }
    [[nodiscard]] QWidget *currentView() const;
    [[nodiscard]] bool fading() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    Builder m_skeletonBuilder;
    Builder m_contentBuilder;
    AnnotationDataGateViewState m_state = AnnotationDataGateViewState::loading;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_skeleton = nullptr;
    QWidget *m_content = nullptr;
    QWidget *m_error = nullptr;
    QWidget *m_fadeCover = nullptr;
    QVariantAnimation *m_fade = nullptr;
};

} // namespace halvane::sequences
