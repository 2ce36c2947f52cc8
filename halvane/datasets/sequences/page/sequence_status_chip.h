#pragma once

#include "kestrum_common/sequences/sequence_status.h"

#include <QColor>
#include <QWidget>

namespace halvane::sequences {

// The colour groups of the sequence statuses on the read-only status chip.
enum class SequenceStatusChipGroup { neutral, blocked, ready, inWork, rework, approved };

struct SequenceStatusChipColors
{
    QColor fill;
    QColor text;

    bool operator==(const SequenceStatusChipColors &) const = default;
};

[[nodiscard]] SequenceStatusChipGroup
sequenceStatusChipGroup(kestrum::common::SequenceStatus status);
// Light mode: the group's light tone with dark grey text; dark mode: its strong tone with white.
[[nodiscard]] SequenceStatusChipColors
sequenceStatusChipColors(kestrum::common::SequenceStatus status, bool darkMode);

// The read-only chip of a sequence's status in the page toolbar: the status label on its
// group's colour.
class StatusIndicatorChip final : public QWidget
{
    Q_OBJECT
public:
    StatusIndicatorChip(kestrum::common::SequenceStatus status, bool darkMode,
                        QWidget *parent = nullptr);

    [[nodiscard]] kestrum::common::SequenceStatus status() const { return m_status; }
    [[nodiscard]] QString text() const;
    [[nodiscard]] SequenceStatusChipColors colors() const;
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] QFont labelFont() const;

    kestrum::common::SequenceStatus m_status;
    bool m_darkMode = false;
};

} // namespace halvane::sequences
