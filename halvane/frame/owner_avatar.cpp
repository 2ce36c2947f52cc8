#include "halvane/frame/owner_avatar.h"

#include "kestrum_ui_kit/animation/ui_kit_zoom_animator.h"
#include "kestrum_ui_kit/avatar/ui_kit_avatar.h"

#include <QVBoxLayout>

namespace halvane::frame {

using namespace kestrum::ui_kit;

OwnerAvatar::OwnerAvatar(QString owner, std::function<void()> onTap,
                         std::optional<QString> pictureUrl, QWidget *parent)
    : QWidget(parent), m_owner(std::move(owner)), m_onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("hv-common-owner-avatar"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    UIKitAvatarOptions options;
    options.username = m_owner;
    options.radius = 12;
    options.pictureUrl = std::move(pictureUrl);
    auto *avatar = new UIKitAvatar(options);
    layout->addWidget(new UIKitZoomAnimator(
                          avatar, [this] { tap(); }, tooltipText(), this),
                      0, Qt::AlignCenter);
}

void OwnerAvatar::tap()
{
    if (m_onTap)
        m_onTap();
}

} // namespace halvane::frame
