#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

namespace halvane::sequences {

class CameraImagesCache;
class LidarSequenceDataLoaderCubit;

// Owns the page's camera-images cache while it is shown: made on the first show, disposed
// with the view. Shows its child.
class CameraImagesCacheIntegrationView final : public QWidget
{
    Q_OBJECT

public:
    CameraImagesCacheIntegrationView(QWidget *child, LidarSequenceDataLoaderCubit *loader,
                                     int framesBefore, int framesAfter, bool loadAllFrames,
                                     QWidget *parent = nullptr);
    ~CameraImagesCacheIntegrationView() override;

    // None before the first show.
    [[nodiscard]] CameraImagesCache *cache() const { return m_cache.get(); }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QPointer<LidarSequenceDataLoaderCubit> m_loader;
    int m_framesBefore;
    int m_framesAfter;
    bool m_loadAllFrames;
    std::unique_ptr<CameraImagesCache> m_cache;
};

} // namespace halvane::sequences
