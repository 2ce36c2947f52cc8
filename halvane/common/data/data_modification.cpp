#include "halvane/common/data/data_modification.h"

namespace halvane {

QString toString(DataModificationType type)
{
    switch (type) {
    case DataModificationType::added:
        return QStringLiteral("DataModificationType.added");
    case DataModificationType::updated:
        return QStringLiteral("DataModificationType.updated");
    case DataModificationType::removed:
        return QStringLiteral("DataModificationType.removed");
    }
    return QStringLiteral("DataModificationType.unknown");
}

} // namespace halvane
