#pragma once

#include <QObject>
#include <QWidget>

#include <array>

class QLabel;
class QSlider;

namespace halvane::items {
class AnnotationOpacityCubit;
}

namespace halvane::sequences {

// The four annotation opacities: outline and fill, at rest and under the pointer.
struct AnnotationOpacityValues
{
    double strokeRegular = 1.0;
    double strokeHover = 1.0;
    double fillRegular = 0.4;
    double fillHover = 0.1;
    bool operator==(const AnnotationOpacityValues &) const = default;
};

// The annotation opacity holder as the settings section sees it; the item pages' holder
// implements it and saves every change. opacitiesChanged() follows each change.
class AnnotationOpacitySource : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    [[nodiscard]] virtual AnnotationOpacityValues opacities() const = 0;
    virtual void onStrokeRegularOpacityChanged(double value) = 0;
    virtual void onStrokeHoverOpacityChanged(double value) = 0;
    virtual void onFillRegularOpacityChanged(double value) = 0;
    virtual void onFillHoverOpacityChanged(double value) = 0;

Q_SIGNALS:
    void opacitiesChanged();
};

// The app's annotation opacity holder as the settings section sees it: reads its state, sends
// each slider change to it, and tells of every state it publishes.
class AnnotationOpacityCubitSource final : public AnnotationOpacitySource
{
    Q_OBJECT

public:
    explicit AnnotationOpacityCubitSource(items::AnnotationOpacityCubit &cubit,
                                          QObject *parent = nullptr);

    [[nodiscard]] AnnotationOpacityValues opacities() const override;
    void onStrokeRegularOpacityChanged(double value) override;
    void onStrokeHoverOpacityChanged(double value) override;
    void onFillRegularOpacityChanged(double value) override;
    void onFillHoverOpacityChanged(double value) override;

private:
    items::AnnotationOpacityCubit &m_cubit;
};

// The body of the "Annotations opacity" section: "Stroke" and "Fill", each with a "Regular"
// and a "Hover" slider (0..1 in 100 steps, shown as a whole percentage). A slider is updated
// only when its own value changed.
class AnnotationsOpacitySettings final : public QWidget
{
    Q_OBJECT

public:
    explicit AnnotationsOpacitySettings(AnnotationOpacitySource &source, QWidget *parent = nullptr);

    // How many times each slider (stroke regular, stroke hover, fill regular, fill hover) was
    // updated from the holder.
    [[nodiscard]] const std::array<int, 4> &sliderUpdates() const { return m_updates; }

private:
    void render();

    AnnotationOpacitySource &m_source;
    AnnotationOpacityValues m_shown;
    std::array<QSlider *, 4> m_sliders{};
    std::array<QLabel *, 4> m_labels{};
    std::array<int, 4> m_updates{};
    bool m_rendering = false;
};

// "0..1" as the whole percentage shown beside the opacity sliders.
[[nodiscard]] QString opacityPercentText(double value);

} // namespace halvane::sequences
