#include "halvane/shared_widgets/datasets_data_table.h"

#include "halvane/common/utils/size_formatters.h"
#include "halvane/i18n/texts_for.h"
#include "halvane/shared_widgets/ks_cell_renderers.h"
#include "halvane/shared_widgets/ks_data_table.h"
#include "halvane/shared_widgets/ks_grid_column_builder.h"

#include "kestrum_api/models/dataset.h"
#include "kestrum_common/utils/navigation_guards.h"
#include "kestrum_ui_kit/cards/network_image_cache.h"

#include <QTableView>
#include <QVBoxLayout>

namespace halvane {

namespace {

using kestrum::api::Dataset;

QString datasetsTableTags(const Dataset &dataset)
{
    if (!dataset.uniqueSubjects && !dataset.uniqueClassifyTags)
        return QStringLiteral("--");
    const std::size_t count = (dataset.uniqueSubjects ? dataset.uniqueSubjects->size() : 0) +
                              (dataset.uniqueClassifyTags ? dataset.uniqueClassifyTags->size() : 0);
    return QString::number(count);
}

QString datasetsTableProjects(const Dataset &dataset)
{
    if (dataset.projectCount)
        return QString::number(*dataset.projectCount);
    if (dataset.projects)
        return QString::number(dataset.projects->size());
    return QStringLiteral("--");
}

QStringList datasetsTableImageUrls(const Dataset &dataset)
{
    QStringList urls;
    if (dataset.featuredItemsUrl) {
        for (const QString &url : *dataset.featuredItemsUrl) {
            if (kestrum::common::isSimpleImageFilenameUri(url))
                urls << url;
        }
    }
    return urls;
}

bool datasetIsPrivate(const Dataset &dataset)
{
    return dataset.visibility == kestrum::api::DatasetVisibility::private_;
}

} // namespace

QString DatasetsDataTable::identifier(const Dataset &dataset)
{
    if (dataset.uid && !dataset.uid->isEmpty())
        return *dataset.uid;
    if (dataset.ownerName && !dataset.ownerName->isEmpty())
        return *dataset.ownerName + QLatin1Char('/') + dataset.slug;
    return dataset.slug;
}

bool DatasetsDataTable::isBeingCreated(const Dataset &dataset)
{
    return dataset.status &&
           dataset.status->compare(QLatin1String("creating"), Qt::CaseInsensitive) == 0;
}

DatasetsDataTable::DatasetsDataTable(std::vector<Dataset> datasets,
                                     DatasetsDataTableActions actions, QWidget *parent)
    : QWidget(parent), m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("hv-common-datasets-data-table"));
    const S texts = textsFor(this);
    auto *cache = &kestrum::ui_kit::NetworkImageCache::of(this);
    // Every renderer finds its dataset by the row key.
    const auto withDataset = [this](auto draw) -> KsCellRenderer {
        return [this, draw](const KsCellContext &context) -> std::unique_ptr<KsCellView> {
            const Dataset *dataset = datasetForKey(context.row.key);
            return dataset ? draw(*dataset) : nullptr;
        };
    };
    std::vector<KsDataTableColumn> columns;
    auto favorite = KsGridColumnBuilder::text({}, QStringLiteral("favorite"), 40);
    favorite.renderer = withDataset([this](const Dataset &dataset) {
        const bool liked = dataset.liked.value_or(false);
        const QString key = identifier(dataset);
        return favoriteCellRenderer(
            liked,
            [this, key, liked] {
                const Dataset *target = datasetForKey(key);
                if (!target)
                    return;
                const auto &action = liked ? m_actions.onUnlike : m_actions.onLike;
                if (action)
                    action(*target);
            },
            key);
    });
    columns.push_back(std::move(favorite));
    auto thumbnail = KsGridColumnBuilder::text({}, QStringLiteral("thumbnail"), 110);
    thumbnail.renderer = withDataset([cache](const Dataset &dataset) {
        return thumbnailCellRenderer(datasetsTableImageUrls(dataset), cache);
    });
    columns.push_back(std::move(thumbnail));
    auto name = KsGridColumnBuilder::text(texts.datasetsTable_nameTitle(), QStringLiteral("name"),
                                          250, true);
    name.renderer = withDataset([this](const Dataset &dataset) -> std::unique_ptr<KsCellView> {
        if (isBeingCreated(dataset))
            return processingNameCellRenderer(dataset.name);
        const QString key = identifier(dataset);
        return navigationTextCellRenderer(dataset.name, [this, key] {
            const Dataset *target = datasetForKey(key);
            if (target && m_actions.openDatasetOverview)
                m_actions.openDatasetOverview(*target);
        });
    });
    columns.push_back(std::move(name));
    auto owner =
        KsGridColumnBuilder::text(texts.datasetsTable_ownerTitle(), QStringLiteral("owner"), 180);
    owner.renderer = withDataset([this](const Dataset &dataset) -> std::unique_ptr<KsCellView> {
        if (!dataset.ownerName || dataset.ownerName->isEmpty())
            return nullptr;
        const QString ownerName = *dataset.ownerName;
        return ownerAvatarCellRenderer(ownerName, [this, ownerName] {
            if (m_actions.openOwnerDatasets)
                m_actions.openOwnerDatasets(ownerName);
        });
    });
    columns.push_back(std::move(owner));
    auto visibility = KsGridColumnBuilder::text(texts.datasetsTable_visibilityTitle(),
                                                QStringLiteral("visibility"), 100);
    visibility.renderer =
        withDataset([this](const Dataset &dataset) -> std::unique_ptr<KsCellView> {
            if (!dataset.visibility ||
                *dataset.visibility == kestrum::api::DatasetVisibility::swaggerGeneratedUnknown)
                return nullptr;
            const S labels = textsFor(this);
            const bool isPrivate = datasetIsPrivate(dataset);
            return visibilityChipCellRenderer(
                isPrivate ? labels.common_private() : labels.common_public(), isPrivate);
        });
    columns.push_back(std::move(visibility));
    struct InfoColumn
    {
        QString title;
        const char *field;
        int width;
        bool sortable;
        char32_t glyph;
    };
    const InfoColumn infoColumns[] = {
        {texts.datasetsTable_sizeTitle(), "size", 75, false, 0xF0C7},
        {texts.datasetsTable_itemsTitle(), "items", 75, true, 0x23},
        {texts.datasetsTable_tagsTitle(), "tags", 60, false, 0xF02C},
        {texts.datasetsTable_projectsTitle(), "projects", 75, false, 0xF493},
        {texts.datasetsTable_forksTitle(), "forks", 60, false, 0xE13B},
        {texts.datasetsTable_licenseTitle(), "license", 150, false, 0xF24E},
    };
    for (const InfoColumn &info : infoColumns) {
        auto column = KsGridColumnBuilder::text(info.title, QString::fromLatin1(info.field),
                                                info.width, info.sortable);
        const char32_t glyph = info.glyph;
        // Item counts sort by value, not as text ("9" after "10").
        if (column.field == QLatin1String("items"))
            column.kind = KsDataTableColumnKind::number;
        column.renderer = [glyph](const KsCellContext &context) {
            return infoLabelCellRenderer(glyph, context.value.toString());
        };
        columns.push_back(std::move(column));
    }

    KsDataTableOptions options;
    options.rowHeight = kRowHeight;
    m_table = new KsDataTable(std::move(columns), std::make_shared<std::vector<KsDataTableRow>>(),
                              options, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_table);
    connect(m_table, &KsDataTable::rowDoubleTapped, this,
            [this](const KsDataTableRow &row) { openRow(row.key); });
    connect(cache, &kestrum::ui_kit::NetworkImageCache::loaded, this, [this] {
        if (m_table)
            m_table->grid()->viewport()->update();
    });
    setDatasets(std::move(datasets));
}

DatasetsDataTable::~DatasetsDataTable()
{
    // The table's renderers look datasets up here: the table goes first.
    delete m_table;
    m_table = nullptr;
}

void DatasetsDataTable::setDatasets(std::vector<Dataset> datasets)
{
    auto held = std::make_shared<std::vector<Dataset>>(std::move(datasets));
    QHash<QString, std::size_t> indexByKey;
    indexByKey.reserve(static_cast<qsizetype>(held->size()));
    auto rows = std::make_shared<std::vector<KsDataTableRow>>();
    rows->reserve(held->size());
    for (std::size_t i = 0; i < held->size(); ++i) {
        const Dataset &dataset = (*held)[i];
        const QString key = identifier(dataset);
        indexByKey.insert(key, indexByKey.value(key, i)); // the first match wins
        KsDataTableRow row;
        row.key = key;
        row.cells.insert(QStringLiteral("favorite"), dataset.liked.value_or(false));
        row.cells.insert(QStringLiteral("thumbnail"), datasetsTableImageUrls(dataset));
        row.cells.insert(QStringLiteral("name"), dataset.name);
        row.cells.insert(QStringLiteral("owner"), dataset.ownerName.value_or(QString()));
        row.cells.insert(QStringLiteral("visibility"),
                         dataset.visibility
                             ? kestrum::api::toString(*dataset.visibility).section('.', -1)
                             : QString());
        row.cells.insert(QStringLiteral("size"), dataset.sizeBytes
                                                     ? userFriendlyFileSize(*dataset.sizeBytes)
                                                     : QStringLiteral("--"));
        row.cells.insert(QStringLiteral("items"),
                         QVariant::fromValue<qint64>(dataset.itemCount.value_or(0)));
        row.cells.insert(QStringLiteral("tags"), datasetsTableTags(dataset));
        row.cells.insert(QStringLiteral("projects"), datasetsTableProjects(dataset));
        row.cells.insert(QStringLiteral("forks"), QStringLiteral("--"));
        row.cells.insert(QStringLiteral("license"),
                         dataset.licenseName.value_or(QStringLiteral("--")));
        rows->push_back(std::move(row));
    }
    m_datasets = std::move(held);
    m_indexByKey = std::move(indexByKey);
    m_table->setRows(std::move(rows));
}

const Dataset *DatasetsDataTable::datasetForKey(const QString &key) const
{
    const auto found = m_indexByKey.constFind(key);
    if (found == m_indexByKey.constEnd() || !m_datasets)
        return nullptr;
    return &(*m_datasets)[*found];
}

void DatasetsDataTable::openRow(const QString &key)
{
    const Dataset *dataset = datasetForKey(key);
    if (!dataset || isBeingCreated(*dataset))
        return;
    if (m_actions.trackRowOpened)
        m_actions.trackRowOpened(identifier(*dataset));
    if (m_actions.openDatasetOverview)
        m_actions.openDatasetOverview(*dataset);
}

} // namespace halvane
