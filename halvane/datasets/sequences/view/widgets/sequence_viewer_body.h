#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QStackedWidget;

namespace halvane::sequences {

class SequenceViewerLoadingIndicator;
struct LidarSequenceDataLoaderState;

// The body of the sequence viewer: the loading indicator until the first frame is held, then
// the window layout for good, with a thin progress line on top while frames are pending. A
// failed component creation shows its error instead. The "Submitting..." cover lies over
// everything while a popup-started submission runs. Nothing here puts an effect over the GL
// views: the cover and the line are painted widgets.
class SequenceViewerBody final : public QWidget
{
    Q_OBJECT

public:
    // Makes the window layout once, the first time frames are held.
    using LayoutFactory = std::function<QWidget *(QWidget *parent)>;

    SequenceViewerBody(const LidarSequenceDataLoaderState &initial, LayoutFactory layoutFactory,
                       QWidget *parent = nullptr);

    void setLoaderState(const LidarSequenceDataLoaderState &state);
    void showCreationError(const QString &sanitizedText, bool isStaff);
    void setSubmitting(bool submitting);

    [[nodiscard]] QWidget *currentPage() const;
    [[nodiscard]] SequenceViewerLoadingIndicator *loadingIndicator() const
    {
        return m_loadingIndicator;
    }
    [[nodiscard]] QWidget *layoutView() const { return m_layout; }
    [[nodiscard]] QWidget *progressLine() const { return m_progressLine; }
    [[nodiscard]] QWidget *submittingCover() const { return m_submittingCover; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutOverlays();

    LayoutFactory m_layoutFactory;
    QStackedWidget *m_stack = nullptr;
    SequenceViewerLoadingIndicator *m_loadingIndicator = nullptr;
    QWidget *m_layout = nullptr;
    QWidget *m_error = nullptr;
    QWidget *m_progressLine = nullptr;
    QWidget *m_submittingCover = nullptr;
};

} // namespace halvane::sequences
