#include "annotation_editor/editor_actions/image_color_transformation_cubit_provider.h"

#include "kestrum_common/utils/image_color_transformation_cubit.h"
#include "kestrum_common/utils/tree_provider.h"

#include <QVBoxLayout>

namespace annotation_editor {

using kestrum::common::ImageColorTransformationCubit;

ImageColorTransformationCubitProvider::ImageColorTransformationCubitProvider(QWidget *child,
                                                                             QWidget *parent)
    : QWidget(parent), m_cubit(kestrum::common::findProvided<ImageColorTransformationCubit>(parent))
{
    if (!m_cubit) {
        m_owned = std::make_unique<ImageColorTransformationCubit>();
        m_cubit = m_owned.get();
    }
    kestrum::common::provideToTree<ImageColorTransformationCubit>(*this, m_cubit);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child)
        layout->addWidget(child);
}

ImageColorTransformationCubitProvider::~ImageColorTransformationCubitProvider()
{
    if (m_owned)
        m_owned->close();
}

} // namespace annotation_editor
