#include "kestrum_ui_kit/cards/ui_kit_web_dataset_grid_card_loading.h"

#include "kestrum_ui_kit/cards/ui_kit_web_dataset_grid_card.h"

#include <QVBoxLayout>

namespace kestrum::ui_kit {

UIKitWebDatasetGridCardLoading::UIKitWebDatasetGridCardLoading(QWidget *parent) : QWidget(parent)
{
    DatasetGridCardOptions o;
    o.itemCount = QString();
    o.creationStatusBuilder = [](QWidget *p) { return new QWidget(p); };
    o.isLoading = true;
    o.datasetType = DatasetType::image;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_card = new UIKitWebDatasetGridCard(std::move(o), this);
    layout->addWidget(m_card);
}

} // namespace kestrum::ui_kit
