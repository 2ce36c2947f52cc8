#pragma once

#include <QLocale>
#include <QString>
#include <QUuid>
#include <QWidget>

class QAbstractButton;

namespace halvane::sequences {

// The short compact form of a count in the locale ("1.2M", "12K", "999").
[[nodiscard]] QString compactCountText(qint64 count, const QLocale &locale = QLocale());

// What the metadata card of a sequence shows.
struct DatasetSequenceMetadata
{
    QUuid uid;
    QString name;
    qint64 frameCount = 0;
    qint64 pointCount = 0;

    bool operator==(const DatasetSequenceMetadata &) const = default;
};

// The metadata card of the viewer's right panel: uid, name, frame count and point count, each
// value a button that copies the text it shows (the compact point count, not the exact one).
class DatasetSequenceMetadataDetail final : public QWidget
{
    Q_OBJECT
public:
    explicit DatasetSequenceMetadataDetail(DatasetSequenceMetadata metadata,
                                           QWidget *parent = nullptr);

    enum class Row { uid, name, frames, points };
    [[nodiscard]] QAbstractButton *valueButton(Row row) const;
    [[nodiscard]] QString valueText(Row row) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void addRow(Row row, const QString &label);

    DatasetSequenceMetadata m_metadata;
    QAbstractButton *m_buttons[4] = {};
};

} // namespace halvane::sequences
