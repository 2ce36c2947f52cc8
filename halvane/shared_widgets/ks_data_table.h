#pragma once

#include <QColor>
#include <QHeaderView>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QStandardItemModel;
class QSortFilterProxyModel;
class QTableView;

namespace halvane {

enum class KsDataTableColumnKind { text, number, date, selection };

struct KsDataTableColumn
{
    QString field; // key of the cell in each row
    QString title;
    KsDataTableColumnKind kind = KsDataTableColumnKind::text;
    QStringList selectionItems; // selection columns
    QString dateFormat;         // date columns; set to "dd/MM/yyyy" by the table
    bool sortable = true;
    bool readOnly = true; // the table is read-only whatever this says
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
};

struct KsDataTableRow
{
    QString key; // pages find their record by it
    QVariantMap cells;
};

// Rows are shared: giving the table a new list object re-creates its grid, while a list that
// was changed in place keeps it.
using KsDataTableRows = std::shared_ptr<std::vector<KsDataTableRow>>;

struct KsDataTableOptions
{
    std::optional<QColor> backgroundColor; // card colour in dark mode, toolbar colour in light
    std::optional<double> rowHeight;       // 45 when absent
    std::optional<double> cellPadding;     // all four sides; 10 left and right when absent
    QHeaderView::ResizeMode columnAutoSizeMode = QHeaderView::Interactive;
};

// The app's read-only table of records: upper-case left-aligned titles, no editing, dates as
// day/month/year, the app's colours, and a row double-tap signal.
class KsDataTable final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kDefaultRowHeight = 45;
    static constexpr int kHeaderHeight = 60;

    KsDataTable(std::vector<KsDataTableColumn> columns, KsDataTableRows rows,
                KsDataTableOptions options = {}, QWidget *parent = nullptr);

    void setRows(KsDataTableRows rows);
    [[nodiscard]] const std::vector<KsDataTableColumn> &columns() const { return m_columns; }
    [[nodiscard]] QTableView *grid() const { return m_grid; }
    // Changes each time the grid is re-created.
    [[nodiscard]] int gridGeneration() const { return m_generation; }
    [[nodiscard]] QColor backgroundColor() const;
    [[nodiscard]] QMargins cellMargins() const;

Q_SIGNALS:
    void rowDoubleTapped(const KsDataTableRow &row);

protected:
    void changeEvent(QEvent *event) override;

private:
    void adjustColumns();
    void rebuildGrid();
    void applyStyle();

    std::vector<KsDataTableColumn> m_columns;
    KsDataTableRows m_rows;
    KsDataTableOptions m_options;
    QTableView *m_grid = nullptr;
    QStandardItemModel *m_model = nullptr;
    QSortFilterProxyModel *m_proxy = nullptr;
    int m_generation = 0;
    bool m_styling = false;
};

} // namespace halvane
