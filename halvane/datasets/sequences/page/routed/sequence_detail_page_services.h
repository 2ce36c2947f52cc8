#pragma once

#include "halvane/datasets/dataset_bloc.h"
#include "halvane/datasets/sequences/page/sequence_viewer_host.h"
#include "halvane/frame/frame_environment.h"

#include <QJsonObject>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <chrono>
#include <functional>

class QWidget;

namespace kestrum::common {
class HttpClient;
class SequenceFileCache;
} // namespace kestrum::common
namespace kestrum::core {
class Clock;
}

namespace halvane {
class KsNotificationBloc;
namespace users {
class CurrentUserBloc;
}
} // namespace halvane

namespace halvane::sequences {

class DatasetSequenceItemDetailCubitProvider;
class SequenceAnnotationsLoaderCubitProvider;
class DatasetSequenceRepository;
class DatasetSequenceDetailPageState;

// Parts of the sequence page that other features fill in; an empty slot shows nothing (or,
// for the status menu, the read-only status chip). Each maker gets the page and the parent
// of the item it makes.
struct SequenceDetailPageSlots
{
    using Maker = std::function<QWidget *(DatasetSequenceDetailPageState &page, QWidget *parent)>;

    // The status menu of users who may change the status.
    Maker statusMenu;
    // While a past annotation version is selected: the badge that returns to the current one.
    Maker detachedVersionBadge;
    // Staff only: the practice-task generator menu.
    Maker practiceGenerator;
    // Coworkers opened from a work unit: the work unit's toolbar.
    std::function<QWidget *(const QUuid &workUnitUid, QWidget *parent)> workUnitToolbar;
    // The spreadsheet task the page serves: its recorded time (milliseconds, when known), the
    // submission of worked time and the report of a finished task.
    std::function<std::optional<std::chrono::milliseconds>(const QUuid &taskUid)>
        recordedSpreadsheetTime;
    std::function<void(const QUuid &taskUid, std::chrono::milliseconds worked)>
        submitSpreadsheetTime;
    std::function<void(const QUuid &taskUid)> finishSpreadsheetTask;
    // Tells the page-session tracker which screen is shown (name, properties).
    std::function<void(const QString &screenName, const QJsonObject &properties)> trackScreen;
};

// What the sequence detail page uses of the app. Not owned; the root outlives its pages.
struct SequenceDetailPageServices
{
    DatasetSequenceRepository *sequenceRepository = nullptr;
    DatasetSequenceItemDetailCubitProvider *sequenceDetails = nullptr;
    // The app-wide loaders of sequence annotations; asked early so the annotations are on their
    // way while the viewer starts. Optional.
    SequenceAnnotationsLoaderCubitProvider *annotationsLoaders = nullptr;
    DatasetBloc::Fetch fetchDataset;
    users::CurrentUserBloc *currentUser = nullptr;
    KsNotificationBloc *notifications = nullptr;
    kestrum::core::Clock *clock = nullptr;
    kestrum::common::SequenceFileCache *frameFileCache = nullptr;
    // The client the export-validator link is resolved with, and the validator's host (a
    // deployment value; empty: no validator button).
    kestrum::common::HttpClient *httpClient = nullptr;
    QString exportValidatorHost;
    std::function<void(const QUrl &)> openUrl;
    // The dataset breadcrumb of the toolbar needs the frame's environment.
    std::optional<frame::FrameEnvironment> frameEnvironment;
    // Whether a profile handle is one of the customer's whose occlusion and truncation
    // classes the cuboid editor offers.
    std::function<bool(const QString &profileHandle)> isOcclusionTruncationCustomer;
    // Makes the viewer widget.
    SequenceViewerHostFactory viewerHost = &createSequenceViewerBodyHost;
    SequenceDetailPageSlots pageSlots;
};

} // namespace halvane::sequences
