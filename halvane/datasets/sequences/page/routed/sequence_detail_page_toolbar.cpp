#include "halvane/datasets/sequences/page/routed/sequence_detail_page_toolbar.h"

#include "halvane/datasets/sequences/page/routed/sequence_detail_page.h"
#include "halvane/datasets/sequences/page/routed/sequence_detail_page_services.h"

#include "halvane/datasets/dataset_bloc.h"
#include "halvane/datasets/sequences/cubit/annotation_history_cubit.h"
#include "halvane/datasets/sequences/cubit/dataset_sequence_item_detail_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_details_page_mode_cubit.h"
#include "halvane/datasets/sequences/cubit/sequence_status_cubit.h"
#include "halvane/datasets/sequences/page/sequence_export_validator.h"
#include "halvane/datasets/sequences/page/sequence_page_access.h"
#include "halvane/datasets/sequences/page/sequence_status_chip.h"
#include "halvane/datasets/sequences/page/time_annotating_indicator.h"
#include "halvane/frame/toolbar_center_dataset_detail.h"
#include "halvane/i18n/texts_for.h"
#include "halvane/routing/navigation.h"
#include "halvane/routing/route_paths.h"
#include "halvane/users/current_user_bloc.h"

#include "kestrum_common/users/user_access_rights.h"
#include "kestrum_core/state/state_holder.h"
#include "kestrum_ui_kit/buttons/ui_kit_plain_icon_button.h"
#include "kestrum_ui_kit/colors/ui_kit_color.h"
#include "kestrum_ui_kit/icons/ui_kit_icon.h"
#include "kestrum_ui_kit/theme/ui_kit_theme.h"

#include <QEvent>
#include <QHBoxLayout>

namespace halvane::sequences {

namespace {

constexpr int kWorkUnitToolbarIndent = 32;
constexpr char32_t kValidatorIconCodePoint = 0xf0c3; // flask
constexpr double kValidatorIconSize = 18;

using Page = DatasetSequenceDetailPageState;

std::optional<kestrum::api::User> toolbarUser(const Page &page)
{
    const auto *users = page.services().currentUser;
    return users ? users->state().currentUser() : std::nullopt;
}

QObject *toolbarUserHolder(const Page &page)
{
    return page.services().currentUser;
}

// The work-unit toolbar of coworkers opened from a work unit.
QWidget *makeLeftItem(Page &page)
{
    QPointer<Page> guard(&page);
    return new SequencePageToolbarItem(
        {toolbarUserHolder(page)},
        [guard](const QWidget *) -> QString {
            if (!guard || !guard->workUnitUid() || !guard->services().pageSlots.workUnitToolbar)
                return {};
            const auto user = toolbarUser(*guard);
            return user && isCoworker(*user) ? QStringLiteral("workUnit") : QString();
        },
        [guard](QWidget *parent) -> QWidget * {
            auto *indent = new QWidget(parent);
            auto *layout = new QHBoxLayout(indent);
            layout->setContentsMargins(kWorkUnitToolbarIndent, 0, 0, 0);
            layout->addWidget(
                guard->services().pageSlots.workUnitToolbar(*guard->workUnitUid(), indent));
            return indent;
        });
}

QWidget *makeStatusLeading(Page &page, QWidget *parent)
{
    if (page.services().pageSlots.statusMenu)
        return page.services().pageSlots.statusMenu(page, parent);
    const auto status = page.status().state().currentStatus;
    if (!status)
        return nullptr;
    return new StatusIndicatorChip(*status, kestrum::ui_kit::UIKitTheme::isDarkMode(parent),
                                   parent);
}

// Status breadcrumb, status chip or work-time indicator, by user and page mode.
QWidget *makeCentreItem(Page &page)
{
    QPointer<Page> guard(&page);
    const auto keyOf = [guard](const QWidget *item) -> QString {
        if (!guard)
            return {};
        using Centre = SequencePageToolbarCentre;
        const Centre centre =
            sequencePageToolbarCentre(toolbarUser(*guard), guard->pageMode().state().currentMode);
        const auto status = guard->status().state().currentStatus;
        const QString statusText =
            status ? kestrum::common::sequenceStatusWireValue(*status) : QString();
        const bool dark = kestrum::ui_kit::UIKitTheme::isDarkMode(item);
        switch (centre) {
        case Centre::nothing:
            return {};
        case Centre::timeIndicator:
            return QStringLiteral("time");
        case Centre::statusChip:
            return status ? QStringLiteral("chip:%1:%2").arg(statusText).arg(dark) : QString();
        case Centre::datasetWithStatusMenu:
            break;
        }
        const auto &dataset = guard->dataset().state().dataset;
        const QString name = dataset.hasData() ? dataset.data->name : QString();
        // A status menu follows the status itself; the chip in its place is made again.
        const bool menu = static_cast<bool>(guard->services().pageSlots.statusMenu);
        return QStringLiteral("dataset:%1:%2:%3")
            .arg(name, menu ? QString() : statusText)
            .arg(dark);
    };
    const auto make = [guard](QWidget *parent) -> QWidget * {
        if (!guard)
            return nullptr;
        Page &page = *guard;
        using Centre = SequencePageToolbarCentre;
        switch (sequencePageToolbarCentre(toolbarUser(page), page.pageMode().state().currentMode)) {
        case Centre::nothing:
            return nullptr;
        case Centre::timeIndicator:
            return new TimeAnnotatingIndicator(page.timeTracking(), std::nullopt, parent);
        case Centre::statusChip:
            return makeStatusLeading(page, parent);
        case Centre::datasetWithStatusMenu:
            break;
        }
        const auto &environment = page.services().frameEnvironment;
        if (!environment)
            return makeStatusLeading(page, parent);
        frame::ToolbarCenterDatasetDetail::Options options;
        options.owner = page.path().profilePath();
        options.datasetSlug = page.path().datasetSlug();
        options.hideItemNavigation = true;
        options.leadingBuilder = [guard](QWidget *leadingParent) -> QWidget * {
            return guard ? makeStatusLeading(*guard, leadingParent) : nullptr;
        };
        options.onDatasetTap = [guard] {
            Navigation *navigation = guard ? Navigation::of(guard) : nullptr;
            if (navigation)
                navigation->go(
                    DatasetSequencesPath(guard->path().profilePath(), guard->path().datasetSlug()));
        };
        const auto &dataset = page.dataset().state().dataset;
        if (dataset.hasData())
            options.datasetName = dataset.data->name;
        return new frame::ToolbarCenterDatasetDetail(*environment, options, &page.toolbarCentre(),
                                                     parent);
    };
    auto *item = new SequencePageToolbarItem(
        {toolbarUserHolder(page), &page.pageMode(), &page.status(), &page.dataset()}, keyOf, make);
    item->setObjectName(QStringLiteral("hv-sequence-toolbar-centre"));
    return item;
}

// The detached-version badge while a past version is selected, else the staff's practice
// generator.
QWidget *makeHistoryItem(Page &page)
{
    QPointer<Page> guard(&page);
    return new SequencePageToolbarItem(
        {toolbarUserHolder(page), &page.history()},
        [guard](const QWidget *) -> QString {
            if (!guard)
                return {};
            const SequenceDetailPageSlots &pageSlots = guard->services().pageSlots;
            if (const auto &version = guard->history().state().selectedVersion)
                return pageSlots.detachedVersionBadge
                           ? QStringLiteral("detached:%1").arg(version->uid.toString())
                           : QString();
            const auto user = toolbarUser(*guard);
            return user && kestrum::common::user_access::isStaff(*user) &&
                           pageSlots.practiceGenerator
                       ? QStringLiteral("practice")
                       : QString();
        },
        [guard](QWidget *parent) -> QWidget * {
            const SequenceDetailPageSlots &pageSlots = guard->services().pageSlots;
            if (guard->history().state().selectedVersion)
                return pageSlots.detachedVersionBadge(*guard, parent);
            return pageSlots.practiceGenerator(*guard, parent);
        });
}

std::optional<ExportValidatorTarget> validatorTargetOf(const Page &page)
{
    if (page.services().exportValidatorHost.isEmpty() || !page.services().openUrl ||
        !page.services().httpClient)
        return std::nullopt;
    const auto &sequence = page.sequenceDetail().state().sequence;
    if (!sequence.hasData())
        return std::nullopt;
    const auto &dataset = page.dataset().state().dataset;
    return exportValidatorTarget(
        dataset.hasData() ? std::optional<QString>(dataset.data->name) : std::nullopt,
        page.path().datasetSlug(), sequenceDisplayName(sequence.data->fields().key));
}

// Opens the sequence in the export validator (shown for the validator's batches only).
QWidget *makeValidatorItem(Page &page)
{
    QPointer<Page> guard(&page);
    return new SequencePageToolbarItem(
        {&page.sequenceDetail(), &page.dataset()},
        [guard](const QWidget *) -> QString {
            const auto target = guard ? validatorTargetOf(*guard) : std::nullopt;
            return target ? target->projectType + QLatin1Char('/') + target->batchName +
                                QLatin1Char('/') + target->sessionName
                          : QString();
        },
        [guard](QWidget *parent) -> QWidget * {
            auto *button = new kestrum::ui_kit::UIKitPlainIconButton(
                kestrum::ui_kit::UIKitIcon::solid(kValidatorIconCodePoint),
                kestrum::ui_kit::UIKitColor::getTextColor(parent), kValidatorIconSize,
                [guard]() -> void {
                    const auto target = guard ? validatorTargetOf(*guard) : std::nullopt;
                    if (!target)
                        return;
                    const SequenceDetailPageServices &services = guard->services();
                    [](QPointer<Page> page, kestrum::common::HttpClient &client, QString host,
                       ExportValidatorTarget target) -> QCoro::Task<void> {
                        auto resolving = resolveExportValidatorLink(client, host, target);
                        const QUrl url = co_await std::move(resolving);
                        if (page && page->services().openUrl)
                            page->services().openUrl(url);
                    }(guard, *services.httpClient, services.exportValidatorHost, *target);
                },
                parent);
            button->setObjectName(QStringLiteral("hv-sequence-export-validator"));
            button->setToolTip(textsFor(parent).sequenceDetail_openInExportValidator());
            return button;
        });
}

} // namespace

SequencePageToolbarItem::SequencePageToolbarItem(QList<QObject *> holders, KeyOf keyOf, Make make,
                                                 QWidget *parent)
    : QWidget(parent), m_keyOf(std::move(keyOf)), m_make(std::move(make))
{
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    for (QObject *holder : holders) {
        if (auto *stateHolder = qobject_cast<kestrum::core::StateHolder *>(holder))
            connect(stateHolder, &kestrum::core::StateHolder::stateChanged, this,
                    &SequencePageToolbarItem::refresh);
    }
    if (m_keyOf)
        refresh();
}

void SequencePageToolbarItem::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // After the change has reached the children: the content may be replaced.
    if (event->type() == QEvent::PaletteChange)
        QMetaObject::invokeMethod(this, &SequencePageToolbarItem::refresh, Qt::QueuedConnection);
}

void SequencePageToolbarItem::refresh()
{
    if (!m_keyOf)
        return;
    const QString key = m_keyOf(this);
    if (m_built && key == m_key)
        return;
    m_built = true;
    m_key = key;
    delete m_content;
    m_content = key.isEmpty() || !m_make ? nullptr : m_make(this);
    if (m_content)
        m_layout->addWidget(m_content);
}

RoutePageFrameConfig sequenceDetailPageFrameConfig(DatasetSequenceDetailPageState &page)
{
    QPointer<Page> guard(&page);
    RoutePageFrameConfig config;
    config.showAddNewButton = true;
    config.toolbarConfig.leftItemsBuilder = ToolbarConfig::builder([guard]() -> QList<QWidget *> {
        if (!guard)
            return {};
        return {makeLeftItem(*guard)};
    });
    config.toolbarConfig.centerItemsBuilder = ToolbarConfig::builder([guard]() -> QList<QWidget *> {
        if (!guard)
            return {};
        return {makeCentreItem(*guard)};
    });
    config.toolbarConfig.rightItemsBuilder = ToolbarConfig::builder([guard]() -> QList<QWidget *> {
        if (!guard)
            return {};
        return {makeHistoryItem(*guard), makeValidatorItem(*guard)};
    });
    return config;
}

} // namespace halvane::sequences
