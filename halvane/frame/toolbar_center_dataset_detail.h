#pragma once

#include "halvane/frame/frame_environment.h"
#include "halvane/routing/profile_path.h"

#include <QPointer>
#include <QWidget>

class QHBoxLayout;

namespace halvane {
class ToolbarCenterDatasetItemDetailCubit;
}

namespace halvane::frame {

// What a page inside a dataset puts into the toolbar's centre: previous/next item buttons
// (unless hidden; only while the image-roll switch is on), an optional leading view, the
// owner's avatar (not for a legacy encoded handle), the "Datasets" link, the dataset link
// and the open item's storage key and file name. Built again on every state of the page's
// holder, every debug state and when the window crosses the narrow width (under 1000).
class ToolbarCenterDatasetDetail final : public QWidget
{
    Q_OBJECT

public:
    struct Options
    {
        ProfilePath owner{QString()};
        QString datasetSlug;
        bool hideItemNavigation = false;
        std::function<QWidget *(QWidget *parent)> leadingBuilder;
        std::function<void()> onDatasetTap;
        std::optional<QString> datasetName;
    };

    static constexpr int kNarrowWidth = 1000;
    static constexpr int kFileNameMaxLength = 80;

    ToolbarCenterDatasetDetail(const FrameEnvironment &env, Options options,
                               ToolbarCenterDatasetItemDetailCubit *cubit,
                               QWidget *parent = nullptr);

    void rebuild();

    [[nodiscard]] static bool isNarrow(int windowWidth) { return windowWidth < kNarrowWidth; }
    // The key's parts between "/", empty parts dropped.
    [[nodiscard]] static QStringList keyParts(const QString &key);
    // A name over 80 characters becomes "..." and its last 80 characters.
    [[nodiscard]] static QString shortenedFileName(const QString &fileName);
    // The shrinkable row of the key parts and the file name.
    [[nodiscard]] static QWidget *fileNameOrKey(QWidget *parent, std::optional<QString> fileName,
                                                std::optional<QString> key, bool showKey,
                                                bool showFilename);
    // Copies one key part to the clipboard and tells the user so.
    static void copyKeyPart(const QWidget *context, const QString &part);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    [[nodiscard]] int windowWidth() const;

    FrameEnvironment m_env;
    Options m_options;
    QPointer<ToolbarCenterDatasetItemDetailCubit> m_cubit;
    QHBoxLayout *m_row;
    std::optional<bool> m_builtNarrow;
    QPointer<QWidget> m_watchedWindow;
};

} // namespace halvane::frame
