#pragma once

#include "halvane/common/utils/identity_callback.h"

#include "kestrum_core/state/cubit.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <variant>

namespace halvane {

// The item detail toolbar before a file name is known: only the previous/next callbacks.
struct ToolbarCenterDetailViewButtonsInitial
{
    IdentityCallback leftButtonCallback;
    IdentityCallback rightButtonCallback;

    [[nodiscard]] ToolbarCenterDetailViewButtonsInitial
    copyWith(std::optional<IdentityCallback> left = std::nullopt,
             std::optional<IdentityCallback> right = std::nullopt) const
    {
        return {left.value_or(leftButtonCallback), right.value_or(rightButtonCallback)};
    }
    bool operator==(const ToolbarCenterDetailViewButtonsInitial &) const = default;
};

struct ToolbarCenterDetailViewButtonsWithName
{
    QString filename;
    std::optional<QString> key;
    bool showKey = false;
    bool showFilename = true;
    IdentityCallback leftButtonCallback;
    IdentityCallback rightButtonCallback;

    [[nodiscard]] ToolbarCenterDetailViewButtonsWithName
    copyWith(std::optional<IdentityCallback> left = std::nullopt,
             std::optional<IdentityCallback> right = std::nullopt) const
    {
        auto copy = *this;
        copy.leftButtonCallback = left.value_or(leftButtonCallback);
        copy.rightButtonCallback = right.value_or(rightButtonCallback);
        return copy;
    }
    bool operator==(const ToolbarCenterDetailViewButtonsWithName &) const = default;
};

using ToolbarCenterDatasetItemDetailState =
    std::variant<ToolbarCenterDetailViewButtonsInitial, ToolbarCenterDetailViewButtonsWithName>;

// The middle of the item detail toolbar: previous/next buttons and the file name.
class ToolbarCenterDatasetItemDetailCubit final
    : public kestrum::core::Cubit<ToolbarCenterDatasetItemDetailState>
{
public:
    explicit ToolbarCenterDatasetItemDetailCubit(QObject *parent = nullptr);

    // Keeps the callbacks set earlier.
    void setFilename(const QString &filename, std::optional<QString> key = std::nullopt,
                     bool showFilename = true, bool showKey = false);
    // Keeps everything else, of either state kind.
    void setLeftButtonHandler(IdentityCallback callback);
    void setRightButtonHandler(IdentityCallback callback);
};

struct ToolbarCenterProjectInitial
{
    bool operator==(const ToolbarCenterProjectInitial &) const = default;
};

struct ToolbarCenterProjectInited
{
    bool isDraft = false;
    QString name;
    bool isTitleValid = true;
    bool viewOnly = false;
    std::optional<QString> status;

    // The edited title: validity as given, draft flag kept, editable again, no status.
    [[nodiscard]] ToolbarCenterProjectInited updateTitle(const QString &title, bool isValid) const
    {
        return ToolbarCenterProjectInited{isDraft, title, isValid, false, std::nullopt};
    }
    bool operator==(const ToolbarCenterProjectInited &) const = default;
};

using ToolbarCenterProjectState =
    std::variant<ToolbarCenterProjectInitial, ToolbarCenterProjectInited>;

// The editable title of the project builder's toolbar.
class ToolbarCenterProjectCubit final : public kestrum::core::Cubit<ToolbarCenterProjectState>
{
public:
    explicit ToolbarCenterProjectCubit(QObject *parent = nullptr);

    void init(bool isDraft, const QString &name, std::optional<QString> status = std::nullopt,
              bool viewOnly = false);
    [[nodiscard]] std::optional<QString> getTitle() const;
    // Acts only once inited.
    void setTitle(const QString &title, bool isValid);

    // A title is valid when it is not empty and holds no white space at all.
    [[nodiscard]] static bool isValidTitle(const QString &title);
    // "Untitled-" and the local time as month-day-year-hour(0-11)-minute-second-AM/PM,
    // without zero padding (for example "Untitled-3-7-2026-2-5-9-PM").
    [[nodiscard]] static QString untitledName(const QDateTime &localTime);
};

} // namespace halvane
