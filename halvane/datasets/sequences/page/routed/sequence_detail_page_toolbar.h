#pragma once

#include "halvane/shell/route_page_frame_config.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QHBoxLayout;

namespace halvane::sequences {

class DatasetSequenceDetailPageState;

// One item of the sequence page's toolbar that follows its own state holders: whenever one of
// them publishes, it works out what it should show (its content key) and makes its content
// again only when that changed. The toolbar itself is never rebuilt for the page's changes,
// so a running indicator or an open menu stays as it is.
class SequencePageToolbarItem final : public QWidget
{
    Q_OBJECT
public:
    // What the item should show, worked out from its holders; empty shows nothing.
    using KeyOf = std::function<QString(const QWidget *item)>;
    using Make = std::function<QWidget *(QWidget *parent)>;

    SequencePageToolbarItem(QList<QObject *> holders, KeyOf keyOf, Make make,
                            QWidget *parent = nullptr);

    [[nodiscard]] const QString &contentKey() const { return m_key; }
    [[nodiscard]] QWidget *content() const { return m_content; }
    // Works the content out again now (the holders call it when they publish).
    void refresh();

protected:
    // A theme change reaches the item as a palette change; what it shows may depend on it.
    void changeEvent(QEvent *event) override;

private:
    KeyOf m_keyOf;
    Make m_make;
    QString m_key;
    bool m_built = false;
    QPointer<QWidget> m_content;
    QHBoxLayout *m_layout = nullptr;
};

// The sequence page's frame configuration: the standard buttons, "add new" allowed, and one
// stable builder per toolbar area.
[[nodiscard]] RoutePageFrameConfig
sequenceDetailPageFrameConfig(DatasetSequenceDetailPageState &page);

} // namespace halvane::sequences
