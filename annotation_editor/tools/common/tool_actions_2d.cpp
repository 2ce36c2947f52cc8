#include "annotation_editor/tools/common/tool_actions_2d.h"

namespace annotation_editor {

const std::vector<int> &BrushSizeAction::offeredSizes()
{
    static const std::vector<int> sizes{1, 3, 5, 10, 20, 40, 80, 160, 320};
    return sizes;
}

std::vector<QVariant> BrushSizeAction::options() const
{
    std::vector<QVariant> values;
    for (const int size : offeredSizes())
        values.emplace_back(size);
    return values;
}

std::vector<QVariant> SelectSegmentationModelAction::options() const
{
    std::vector<QVariant> values;
    for (const auto &model : value().models)
        values.emplace_back(model.id);
    return values;
}

std::vector<QVariant> ClassifyPolyline2dEdgeToolAction::options() const
{
    std::vector<QVariant> values;
    for (const auto &classValue : value().values)
        values.emplace_back(classValue);
    return values;
}

std::vector<QVariant> SelectObjectAction::options() const
{
    std::vector<QVariant> values;
    for (const auto &objectClass : value().objectClasses)
        values.emplace_back(objectClass.id);
    return values;
}

bool CancelAiSegmentationToolActionWithConfirmation::equals(const ToolAction &other) const
{
    if (!ToolAction::equals(other))
        return false;
    const auto &that = static_cast<const CancelAiSegmentationToolActionWithConfirmation &>(other);
    return m_title == that.m_title && m_message == that.m_message;
}

} // namespace annotation_editor
