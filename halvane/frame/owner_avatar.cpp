#include "halvane/frame/owner_avatar.h"

#include "halvane/common/views/user_profile_loader.h"
#include "halvane/frame/user_cubit_provider.h"

#include "kestrum_common/utils/tree_provider.h"
#include "kestrum_ui_kit/animation/ui_kit_zoom_animator.h"
#include "kestrum_ui_kit/avatar/ui_kit_avatar.h"
#include "kestrum_ui_kit/cards/network_image_cache.h"

#include <QVBoxLayout>

#include <memory>

namespace halvane::frame {

using namespace kestrum::ui_kit;

namespace {

constexpr double kOwnerAvatarRadius = 12;

using OwnerProfileLoader = UserProfileLoader<users::UserCubit, users::UserState>;

// Pictures through the app's image cache: the image once the cache holds it, a null image
// when the cache failed to load it (the avatar then keeps its generated look).
UIKitAvatarPictureLoader ownerPictureLoader(NetworkImageCache &cache)
{
    QPointer<NetworkImageCache> guard(&cache);
    return [guard](const QString &address, QObject *context, std::function<void(QImage)> done) {
        const QUrl url(address);
        if (!guard || !context) {
            done({});
            return;
        }
        switch (guard->state(url)) {
        case NetworkImageCache::State::loaded:
            done(guard->image(url).value_or(QImage()));
            return;
        case NetworkImageCache::State::failed:
            done({});
            return;
        case NetworkImageCache::State::unknown:
        case NetworkImageCache::State::loading:
            break;
        }
        // The first answer for the address ends both connections.
        auto connections = std::make_shared<std::vector<QMetaObject::Connection>>();
        const auto finish = [guard, connections, url, done](const QUrl &answered, bool loaded) {
            if (answered != url)
                return;
            for (const auto &connection : *connections)
                QObject::disconnect(connection);
            done(loaded && guard ? guard->image(url).value_or(QImage()) : QImage());
        };
        connections->push_back(
            QObject::connect(guard.data(), &NetworkImageCache::loaded, context,
                             [finish](const QUrl &answered) { finish(answered, true); }));
        connections->push_back(QObject::connect(
            guard.data(), &NetworkImageCache::failed, context,
            [finish](const QUrl &answered, const QString &) { finish(answered, false); }));
        guard->load(url);
    };
}

UIKitAvatar *ownerAvatarView(const QString &name, const std::optional<QString> &pictureUrl,
                             QWidget *parent)
{
    UIKitAvatarOptions options;
    options.username = name;
    options.radius = kOwnerAvatarRadius;
    options.pictureUrl = pictureUrl;
    if (pictureUrl)
        options.pictureLoader = ownerPictureLoader(NetworkImageCache::of(parent));
    auto *avatar = new UIKitAvatar(options, parent);
    avatar->setObjectName(QStringLiteral("hv-common-owner-avatar-picture"));
    // Made while its parent may already be on screen: it would stay hidden otherwise.
    avatar->show();
    return avatar;
}

} // namespace

OwnerAvatar::OwnerAvatar(QString owner, std::function<void()> onTap,
                         std::optional<QString> pictureUrl, QWidget *parent)
    : QWidget(parent), m_owner(std::move(owner)), m_onTap(std::move(onTap)),
      m_givenPicture(std::move(pictureUrl))
{
    setObjectName(QStringLiteral("hv-common-owner-avatar"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_frame = new QWidget;
    m_frameLayout = new QVBoxLayout(m_frame);
    m_frameLayout->setContentsMargins(0, 0, 0, 0);
    // The generated look until the avatar is shown and can reach the app's services.
    m_frameLayout->addWidget(ownerAvatarView(m_owner, std::nullopt, m_frame));
    layout->addWidget(new UIKitZoomAnimator(
                          m_frame, [this] { tap(); }, tooltipText(), this),
                      0, Qt::AlignCenter);
}

OwnerAvatar::~OwnerAvatar() = default;

UIKitAvatar *OwnerAvatar::avatar() const
{
    return m_frame->findChild<UIKitAvatar *>();
}

void OwnerAvatar::tap()
{
    if (m_onTap)
        m_onTap();
}

void OwnerAvatar::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_profileFollowed)
        return;
    m_profileFollowed = true;
    if (m_givenPicture)
        showPicture(m_givenPicture);
    else
        followOwnerProfile();
}

void OwnerAvatar::showPicture(const std::optional<QString> &pictureUrl)
{
    delete avatar();
    m_frameLayout->addWidget(ownerAvatarView(m_owner, pictureUrl, m_frame));
}

void OwnerAvatar::followOwnerProfile()
{
    auto *profiles = kestrum::common::findProvided<UserCubitProvider>(this);
    if (!profiles || m_owner.isEmpty())
        return;
    delete avatar();
    const QString owner = m_owner;
    m_profileLoader = new OwnerProfileLoader(
        *profiles, owner,
        [owner](QWidget *context, const users::UserState &state) -> QWidget * {
            if (const auto *loaded = std::get_if<users::UserStateLoaded>(&state))
                return ownerAvatarView(loaded->user.username.value_or(owner), loaded->user.picture,
                                       context);
            return ownerAvatarView(owner, std::nullopt, context);
        },
        m_frame);
    m_frameLayout->addWidget(m_profileLoader);
    m_profileLoader->show();
}

} // namespace halvane::frame
