#include "halvane/frame/dataset_name_and_owner.h"

#include "halvane/frame/owner_avatar.h"
#include "halvane/routing/route_paths.h"
#include "halvane/routing/profile_path.h"

#include "kestrum_ui_kit/buttons/ui_kit_web_text_button.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QHBoxLayout>

namespace halvane::frame {

using namespace kestrum::ui_kit;

DatasetNameAndOwner::DatasetNameAndOwner(const FrameEnvironment &env, QString owner,
                                         QString datasetName, QString datasetSlug, QWidget *parent)
    : QWidget(parent), m_env(env), m_owner(std::move(owner)), m_slug(std::move(datasetSlug)),
      m_avatar(new OwnerAvatar(
          m_owner, [this] { openOwner(); }, std::nullopt, this))
{
    setObjectName(QStringLiteral("hv-common-dataset-name-and-owner"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_avatar);
    UIKitWebTextButtonOptions options;
    options.text = std::move(datasetName);
    options.style = UIKitTheme::ksBodyExtraSmall();
    options.textAlign = Qt::AlignHCenter;
    options.onPressed = [this] { openDataset(); };
    auto *name = new UIKitWebTextButton(options, this);
    name->setObjectName(QStringLiteral("hv-common-dataset-name"));
    row->addWidget(name);
}

void DatasetNameAndOwner::openOwner() const
{
    if (m_env.go)
        m_env.go(makeRoutePath<ProfilePath>(m_owner));
}

void DatasetNameAndOwner::openDataset() const
{
    if (m_env.go)
        m_env.go(makeRoutePath<DatasetOverviewPath>(ProfilePath(m_owner), m_slug));
}

} // namespace halvane::frame
