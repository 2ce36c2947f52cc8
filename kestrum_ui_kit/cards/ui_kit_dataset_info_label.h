#pragma once

#include "kestrum_ui_kit/icons/ui_kit_icon.h"

#include <QStringList>

#include <optional>

class QWidget;

namespace kestrum::ui_kit {

// A compact fact of a dataset (icon, value) with its caption as tooltip; an empty zero-size box
// when there is no value.
QWidget *datasetInfoLabel(UIKitIcon icon, const std::optional<QString> &value,
                          const QString &caption, QWidget *parent = nullptr);

// A row of the media of the links, each an equal share of the width: a video placeholder for
// video links, else the picture loaded from the link (cover).
QWidget *datasetImagesPreview(const QStringList &urls, QWidget *parent = nullptr);

} // namespace kestrum::ui_kit
