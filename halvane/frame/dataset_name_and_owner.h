#pragma once

#include "halvane/frame/frame_environment.h"

#include <QWidget>

namespace halvane::frame {

class OwnerAvatar;

// The owner's avatar and the dataset name in a row: the avatar goes to the owner's profile,
// the name to the dataset's overview, both through the frame's navigation.
class DatasetNameAndOwner final : public QWidget
{
    Q_OBJECT

public:
    DatasetNameAndOwner(const FrameEnvironment &env, QString owner, QString datasetName,
                        QString datasetSlug, QWidget *parent = nullptr);

    [[nodiscard]] OwnerAvatar *avatar() const { return m_avatar; }
    void openOwner() const;
    void openDataset() const;

private:
    FrameEnvironment m_env;
    QString m_owner;
    QString m_slug;
    OwnerAvatar *m_avatar;
};

} // namespace halvane::frame
