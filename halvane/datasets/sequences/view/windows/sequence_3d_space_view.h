#pragma once

#include "halvane/datasets/sequence_url/dataset_sequence_detail_page_mode.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace halvane::sequences {

class SequenceDetailsPageModeCubit;

// The 3D space of the viewer's 3D window: the view of the current page mode (the viewer's 3D
// view or an editor screen), made by the builder. A change of the page mode replaces that view
// and only it; the window around it, and with it the layout, stays as it is.
class Sequence3dSpaceView final : public QWidget
{
    Q_OBJECT

public:
    using ModeViewBuilder =
        std::function<QWidget *(DatasetSequenceDetailPageMode mode, QWidget *parent)>;

    // Without a page-mode holder the view stays in `initialMode`.
    Sequence3dSpaceView(DatasetSequenceDetailPageMode initialMode,
                        SequenceDetailsPageModeCubit *pageMode, ModeViewBuilder build,
                        QWidget *parent = nullptr);
    ~Sequence3dSpaceView() override;

    [[nodiscard]] DatasetSequenceDetailPageMode mode() const { return m_mode; }
    // The view of the current mode, made when the view is first shown; null before and when
    // the builder gave none.
    [[nodiscard]] QWidget *modeView() const { return m_view; }
    // Builds the view of the mode again (the inputs it was built from changed).
    void rebuild();

Q_SIGNALS:
    void modeViewChanged(QWidget *view);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void showMode(DatasetSequenceDetailPageMode mode);

    ModeViewBuilder m_build;
    DatasetSequenceDetailPageMode m_mode;
    QPointer<QWidget> m_view;
    bool m_built = false;
};

} // namespace halvane::sequences
