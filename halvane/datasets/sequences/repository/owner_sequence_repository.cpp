#include "halvane/datasets/sequences/repository/owner_sequence_repository.h"

#include "kestrum_api/extensions/api_http_exception.h"
#include "kestrum_api/extensions/swagger.h"
#include "kestrum_api/operations/path_segment.h"
#include "kestrum_core/json/outside_json.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace halvane::sequences {

namespace {

QString kanbanText(const nlohmann::ordered_json &object, const char *key)
{
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string())
        throw std::invalid_argument(std::string("A board entry's \"") + key + "\" is not text");
    return QString::fromStdString(found->get<std::string>());
}

} // namespace

OwnerSequenceRepository::OwnerSequenceRepository(kestrum::api::Swagger &swagger)
    : m_swagger(swagger)
{}

QCoro::Task<std::vector<kestrum::common::SequenceMetaWithDatasetInfo>>
OwnerSequenceRepository::listAllSequencesForKanban(QString ownerName)
{
    auto request = m_swagger.newRequest(
        "GET",
        QStringLiteral("/datasets/%1/sequences/kanban/").arg(kestrum::api::pathSegment(ownerName)));
    auto sending = m_swagger.execute(std::move(request));
    const kestrum::api::ApiRawResponse raw = co_await std::move(sending);
    if (!raw.isSuccessful())
        throw kestrum::api::ApiHttpException(
            raw.statusCode, kestrum::api::ApiErrorBody(QString::fromUtf8(raw.body)));
    const auto list = kestrum::core::parseOutsideJson(
        std::string_view(raw.body.constData(), static_cast<std::size_t>(raw.body.size())));
    if (!list.is_array())
        throw std::invalid_argument("The sequence board answer is not a list");
    std::vector<kestrum::common::SequenceMetaWithDatasetInfo> entries;
    entries.reserve(list.size());
    for (const auto &element : list) {
        if (!element.is_object())
            throw std::invalid_argument("A board entry is not an object");
        kestrum::common::SequenceMetaWithDatasetInfo entry;
        entry.sequenceMeta.uid = QUuid::fromString(kanbanText(element, "uid"));
        if (entry.sequenceMeta.uid.isNull())
            throw std::invalid_argument("A board entry's uid is not a UUID");
        entry.sequenceMeta.key = kanbanText(element, "key");
        entry.sequenceMeta.status =
            kestrum::common::sequenceStatusFromApiString(kanbanText(element, "status").toLower());
        const auto dataset = element.find("dataset");
        if (dataset == element.end() || !dataset->is_object())
            throw std::invalid_argument("A board entry has no dataset");
        entry.datasetName = kanbanText(*dataset, "name");
        entry.datasetId = {ownerName, kanbanText(*dataset, "slug")};
        entries.push_back(std::move(entry));
    }
    co_return entries;
}

} // namespace halvane::sequences
