#pragma once

#include <QWidget>

#include <memory>

namespace kestrum::common {
class ImageColorTransformationCubit;
}

namespace annotation_editor {

// Gives the image editor below it one set of colour adjustments, shared by the drawn image and
// the colour controls: the one provided above it when there is one (left open), otherwise one
// of its own (closed with the provider).
class ImageColorTransformationCubitProvider final : public QWidget
{
public:
    // Give the parent here: the provider looks above itself at construction.
    explicit ImageColorTransformationCubitProvider(QWidget *child, QWidget *parent = nullptr);
    ~ImageColorTransformationCubitProvider() override;

    [[nodiscard]] kestrum::common::ImageColorTransformationCubit &cubit() const { return *m_cubit; }
    [[nodiscard]] bool ownsCubit() const { return static_cast<bool>(m_owned); }

private:
    std::unique_ptr<kestrum::common::ImageColorTransformationCubit> m_owned;
    kestrum::common::ImageColorTransformationCubit *m_cubit;
};

} // namespace annotation_editor
