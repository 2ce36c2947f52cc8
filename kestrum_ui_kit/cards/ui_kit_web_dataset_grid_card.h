#pragma once

#include "kestrum_ui_kit/cards/dataset_type.h"
#include "kestrum_ui_kit/icons/ui_kit_icon.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

namespace kestrum::ui_kit {

class UIKitImageSlideshow;
class UIKitWebPortraitBaseCard;
class UIKitWebTextButton;
class UIKitWebToolbarIconButtonWithMenu;

struct DatasetGridCardOptions
{
    QStringList mediaUrls;
    std::function<void()> onTap;
    std::optional<QString> name;
    std::optional<QString> itemCount;
    std::optional<QString> label;
    UIKitIcon labelIcon;
    bool isBeingCreated = false;
    std::function<QWidget *(QWidget *parent)> creationStatusBuilder;
    bool isSequences = false;
    bool starred = false;
    bool isLoading = false;
    std::optional<bool> selected;
    std::optional<QString> projectsCount;
    std::optional<QString> classesCount;
    std::optional<QString> size;
    DatasetType datasetType = DatasetType::image;
    std::function<void()> onArchive;
    std::function<QWidget *(QWidget *parent)> leadingBuilder;
};

// The portrait card of one dataset (or slice): a slideshow of featured media over the data-type
// glyph (paging while the pointer is over the card), the visibility chip, the name with the
// owner, five small facts, a star and the dataset menu.
class UIKitWebDatasetGridCard final : public QWidget
{
    Q_OBJECT

public:
    explicit UIKitWebDatasetGridCard(DatasetGridCardOptions options, QWidget *parent = nullptr);

    // "Episodes" for recordings and splats, else "Sequences" or "Items".
    [[nodiscard]] static QString countCaption(DatasetType type, bool isSequences);
    [[nodiscard]] static char32_t typeGlyph(DatasetType type);

    [[nodiscard]] bool isHovered() const { return m_hovered; }
    [[nodiscard]] UIKitWebPortraitBaseCard *card() const { return m_card; }
    [[nodiscard]] UIKitImageSlideshow *slideshow() const { return m_slideshow; }
    [[nodiscard]] UIKitWebTextButton *nameButton() const { return m_name; }
    [[nodiscard]] UIKitWebToolbarIconButtonWithMenu *menuButton() const { return m_menu; }
    // Captions of the facts that are shown, in order.
    [[nodiscard]] QStringList shownFacts() const;
    [[nodiscard]] QStringList menuLabels() const { return m_menuLabels; }
    void onHover(bool hovered);

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    DatasetGridCardOptions m_options;
    UIKitWebPortraitBaseCard *m_card = nullptr;
    UIKitImageSlideshow *m_slideshow = nullptr;
    UIKitWebTextButton *m_name = nullptr;
    UIKitWebToolbarIconButtonWithMenu *m_menu = nullptr;
    QList<QWidget *> m_facts;
    QStringList m_menuLabels;
    bool m_hovered = false;
};

} // namespace kestrum::ui_kit
