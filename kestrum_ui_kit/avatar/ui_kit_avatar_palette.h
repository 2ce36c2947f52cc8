#pragma once

#include <QColor>
#include <QString>

#include <cstdint>

namespace kestrum::ui_kit {

// The two colours of a user's generated avatar, stable for a username.
struct UIKitAvatarPalette
{
    QColor primary;
    QColor secondary;

    [[nodiscard]] static UIKitAvatarPalette forUsername(const QString &username);
    // 30-bit one-at-a-time hash of the UTF-16 code units; never 0.
    [[nodiscard]] static std::uint32_t hash(const QString &username);
    // The cloud's fixed time seed in [0, 1000) derived from the hash.
    [[nodiscard]] static double timeSeed(std::uint32_t hash);
    // The colour blended the share (0..1) towards white.
    [[nodiscard]] static QColor towardsWhite(const QColor &color, double share);
};

} // namespace kestrum::ui_kit
