#pragma once

#include <QHash>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace kestrum::api {
struct Dataset;
}

namespace halvane {

class KsDataTable;

// What the datasets table asks of the page around it. The page owns the navigation (the
// route classes sit above this package) and the favourite requests, which the table starts
// and does not wait for; the star changes when the page gives the table new datasets.
struct DatasetsDataTableActions
{
    std::function<void(const kestrum::api::Dataset &)> onLike;
    std::function<void(const kestrum::api::Dataset &)> onUnlike;
    // The owner's dataset list.
    std::function<void(const QString &ownerName)> openOwnerDatasets;
    // The dataset's overview page.
    std::function<void(const kestrum::api::Dataset &)> openDatasetOverview;
    // Reports the use of the double-tap with the dataset's identifier.
    std::function<void(const QString &datasetIdentifier)> trackRowOpened;
};

// A list of datasets as a table: favourite, previews, name, owner, visibility, size, items,
// tags, projects, forks and licence, one row per dataset in the given order. The name and a
// double-tap open the dataset, the owner opens the owner's datasets.
class DatasetsDataTable final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kRowHeight = 42;

    DatasetsDataTable(std::vector<kestrum::api::Dataset> datasets, DatasetsDataTableActions actions,
                      QWidget *parent = nullptr);
    ~DatasetsDataTable() override;

    // Replaces the datasets (one model reset).
    void setDatasets(std::vector<kestrum::api::Dataset> datasets);

    // The row key of a dataset: its uid, else "<owner>/<slug>" (a slug alone is only unique
    // within one owner), else the slug.
    [[nodiscard]] static QString identifier(const kestrum::api::Dataset &dataset);
    [[nodiscard]] static bool isBeingCreated(const kestrum::api::Dataset &dataset);
    // The first dataset with that identifier, or nullptr.
    [[nodiscard]] const kestrum::api::Dataset *datasetForKey(const QString &key) const;
    [[nodiscard]] KsDataTable *table() const { return m_table; }

private:
    void openRow(const QString &key);

    std::shared_ptr<std::vector<kestrum::api::Dataset>> m_datasets;
    QHash<QString, std::size_t> m_indexByKey;
    DatasetsDataTableActions m_actions;
    KsDataTable *m_table = nullptr;
};

} // namespace halvane
