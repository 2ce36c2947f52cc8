#pragma once

#include "annotation_editor/editor/chrome/editor_layout_presentation.h"

#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QLabel;

namespace annotation_editor {

// A searchable list of options in categories: each category's header, then its options. With
// a query, a category keeps the options whose label contains the query (case ignored) and a
// category left empty is dropped; with an empty query every category shows, empty ones too.
// A tap on an option calls `onSelected`; the widget never closes itself.
class GroupedOptionsSelectionWidget final : public QWidget
{
    Q_OBJECT

public:
    struct Options
    {
        std::vector<OptionCategory> categories;
        std::optional<QVariant> selected;
        std::function<QString(const QVariant &)> label;
        std::function<void(const QVariant &)> onSelected;
    };

    explicit GroupedOptionsSelectionWidget(Options options, QWidget *parent = nullptr);

    [[nodiscard]] QLineEdit *searchField() const { return m_search; }
    [[nodiscard]] QListWidget *list() const { return m_list; }
    // The categories shown for the current query.
    [[nodiscard]] std::vector<OptionCategory> filteredCategories() const;
    // The shown rows as texts: headers as "# title", options by label ("* label" when selected).
    [[nodiscard]] QStringList rowTexts() const;

private:
    void rebuild();
    void onItemClicked(QListWidgetItem *item);

    Options m_options;
    QString m_query;
    QLineEdit *m_search = nullptr;
    QListWidget *m_list = nullptr;
    QLabel *m_empty = nullptr;
};

} // namespace annotation_editor
