#include "halvane/common/widgets/toolbar/toolbar_center_cubits.h"

#include <QRegularExpression>

namespace halvane {

ToolbarCenterDatasetItemDetailCubit::ToolbarCenterDatasetItemDetailCubit(QObject *parent)
    : Cubit(ToolbarCenterDetailViewButtonsInitial{}, parent)
{}

void ToolbarCenterDatasetItemDetailCubit::setFilename(const QString &filename,
                                                      std::optional<QString> key, bool showFilename,
                                                      bool showKey)
{
    const auto [left, right] = std::visit(
        [](const auto &s) { return std::make_pair(s.leftButtonCallback, s.rightButtonCallback); },
        state());
    emit(ToolbarCenterDetailViewButtonsWithName{filename, std::move(key), showKey, showFilename,
                                                left, right});
}

void ToolbarCenterDatasetItemDetailCubit::setLeftButtonHandler(IdentityCallback callback)
{
    emit(std::visit(
        [&](const auto &s) -> ToolbarCenterDatasetItemDetailState { return s.copyWith(callback); },
        state()));
}

void ToolbarCenterDatasetItemDetailCubit::setRightButtonHandler(IdentityCallback callback)
{
    emit(std::visit(
        [&](const auto &s) -> ToolbarCenterDatasetItemDetailState {
            return s.copyWith(std::nullopt, callback);
        },
        state()));
}

ToolbarCenterProjectCubit::ToolbarCenterProjectCubit(QObject *parent)
    : Cubit(ToolbarCenterProjectInitial{}, parent)
{}

void ToolbarCenterProjectCubit::init(bool isDraft, const QString &name,
                                     std::optional<QString> status, bool viewOnly)
{
    emit(ToolbarCenterProjectInited{isDraft, name, true, viewOnly, std::move(status)});
}

std::optional<QString> ToolbarCenterProjectCubit::getTitle() const
{
    if (const auto *inited = std::get_if<ToolbarCenterProjectInited>(&state()))
        return inited->name;
    return std::nullopt;
}

void ToolbarCenterProjectCubit::setTitle(const QString &title, bool isValid)
{
    if (const auto *inited = std::get_if<ToolbarCenterProjectInited>(&state()))
        emit(inited->updateTitle(title, isValid));
}

bool ToolbarCenterProjectCubit::isValidTitle(const QString &title)
{
    static const QRegularExpression noWhiteSpace(QStringLiteral(R"(^\S+$)"));
    return noWhiteSpace.match(title).hasMatch();
}

QString ToolbarCenterProjectCubit::untitledName(const QDateTime &localTime)
{
    const QDate date = localTime.date();
    const QTime time = localTime.time();
    return QStringLiteral("Untitled-%1-%2-%3-%4-%5-%6-%7")
        .arg(date.month())
        .arg(date.day())
        .arg(date.year())
        .arg(time.hour() % 12)
        .arg(time.minute())
        .arg(time.second())
        .arg(time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

} // namespace halvane
