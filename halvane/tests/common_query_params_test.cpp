#include "halvane/common/query_params/legacy_hv_hash_decoder.h"
#include "halvane/common/query_params/list_view_layout_query.h"
#include "halvane/common/query_params/query_parameters_all.h"
#include "halvane/common/query_params/rect_query_param_serializer.h"
#include "halvane/common/query_params/safe_local_redirect.h"
#include "halvane/common/utils/format_exception.h"

#include <gtest/gtest.h>

using namespace halvane;

TEST(SafeLocalRedirect, KeepsOnlyLocalPaths)
{
    struct Case
    {
        const char *target;
        bool kept;
    };
    const Case cases[] = {
        {"/datasets", true},
        {"/datasets?view=grid&page=2", true},
        {"/@jane/datasets#top", true},
        {"", false},
        {"datasets", false},
        {"//evil.example/path", false},
        {"/\\evil.example", false},
        {"/datasets\\..\\x", false},
        {"https://evil.example/datasets", false},
        {"javascript:alert(1)", false},
        {"/\t/evil.example", false},
        {"/a\nb", false},
        {"/projects?tab=2", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.target);
        const QString target = QString::fromUtf8(c.target);
        EXPECT_EQ(safeLocalRedirect(target), c.kept ? target : QStringLiteral("/waitlist"));
        EXPECT_EQ(safeLocalRedirect(target, QString()), c.kept ? target : QString());
    }
}

TEST(ListViewLayoutQuery, ReadsExactValuesAndWritesACopy)
{
    EXPECT_EQ(getListViewLayoutFromQueryParams(QueryParameters{{"view", "kanban"}}),
              Layout::kanban);
    EXPECT_EQ(getListViewLayoutFromQueryParams(QueryParameters{{"view", "metrics"}}),
              Layout::metrics);
    EXPECT_EQ(getListViewLayoutFromQueryParams(QueryParameters{{"view", "Grid"}}), std::nullopt);
    EXPECT_EQ(getListViewLayoutFromQueryParams(QueryParameters{}), std::nullopt);
    EXPECT_EQ(getListViewLayoutFromQueryParams(std::nullopt), std::nullopt);

    const QueryParameters given{{"page", "2"}, {"view", "grid"}};
    const QueryParameters updated = updateQueryParamsWithNewViewValue(given, "list");
    EXPECT_EQ(updated, (QueryParameters{{"page", "2"}, {"view", "list"}}));
    EXPECT_EQ(given.value("view"), "grid");
    EXPECT_EQ(updateQueryParamsWithNewViewValue(std::nullopt, "grid"),
              (QueryParameters{{"view", "grid"}}));
}

TEST(QueryParametersAll, FlattensSingleValuesOnly)
{
    const auto prepared =
        getPreparedQueryParametersAll({{"tag", {"a", "b"}}, {"page", {"3"}}, {"empty", {}}});
    EXPECT_EQ(std::get<QStringList>(prepared.value("tag")), (QStringList{"a", "b"}));
    EXPECT_EQ(std::get<QString>(prepared.value("page")), "3");
    EXPECT_EQ(std::get<QStringList>(prepared.value("empty")), QStringList{});
}

TEST(QueryParametersAll, CursorIsUrlSafeBase64OfTheItemId)
{
    EXPECT_EQ(getNextBase64CursorUsingItemId(std::nullopt), std::nullopt);
    EXPECT_EQ(getNextBase64CursorUsingItemId(QStringLiteral("abc")), QStringLiteral("cD1hYmM="));
    // "p=??>" encodes to bytes whose standard base64 has "/" and "+".
    EXPECT_EQ(getNextBase64CursorUsingItemId(QStringLiteral("?\?>")), QStringLiteral("cD0_Pz4="));
}

TEST(RectQueryParamSerializer, WritesThreeDecimalsAndReadsFailSafe)
{
    EXPECT_EQ(
        RectQueryParamSerializer::toQueryParamValueString(QRectF(QPointF(1, 2), QPointF(30.5, 40))),
        "1.000:2.000:30.500:40.000");
    EXPECT_EQ(RectQueryParamSerializer::fromStringFailSafe(QStringLiteral("1:2:30.5:40:99")),
              QRectF(QPointF(1, 2), QPointF(30.5, 40)));
    const char *rejected[] = {"1:2:3", "1:x:3:4", "", "1:2:3:nan", "1:2:3:inf"};
    for (const char *text : rejected) {
        SCOPED_TRACE(text);
        EXPECT_EQ(RectQueryParamSerializer::fromStringFailSafe(QString::fromUtf8(text)),
                  std::nullopt);
    }
    EXPECT_EQ(RectQueryParamSerializer::fromStringFailSafe(std::nullopt), std::nullopt);
}

namespace {

// Made with the openssl command-line tool: AES-256-CBC, key SHA-256("kestrum-test-secret"),
// IV 00 01 .. 0f, plain text "jane.doe".
const QString kKnownHandle = QStringLiteral("hv@AAECAwQFBgcICQoLDA0OD5XKpW7kPN_SxpC1LWcGbL8");

QString decodeError(const LegacyHvHashDecoder &decoder, const QString &handle)
{
    try {
        (void)decoder.decode(handle);
    } catch (const FormatException &error) {
        return error.message();
    }
    return QStringLiteral("<no error>");
}

} // namespace

TEST(LegacyHvHashDecoder, DecodesKnownVector)
{
    const auto decoder = LegacyHvHashDecoder::fromSecret(QStringLiteral("kestrum-test-secret"));
    EXPECT_EQ(decoder.decode(kKnownHandle), QStringLiteral("jane.doe"));
}

TEST(LegacyHvHashDecoder, RejectsMalformedHandles)
{
    const auto decoder = LegacyHvHashDecoder::fromSecret(QStringLiteral("kestrum-test-secret"));
    const auto wrongKey = LegacyHvHashDecoder::fromSecret(QStringLiteral("another-secret"));
    const QByteArray sixteen(16, 'x');
    const QByteArray seventeen(17, 'x');
    EXPECT_EQ(decodeError(decoder, "jane"), "Not a legacy hv@ handle");
    EXPECT_EQ(decodeError(decoder, "hv@" + QString::fromLatin1(
                                               sixteen.toBase64(QByteArray::Base64UrlEncoding))),
              "Invalid legacy hv@ handle");
    EXPECT_EQ(decodeError(decoder, "hv@"), "Invalid legacy hv@ handle");
    EXPECT_TRUE(decodeError(decoder, "hv@" + QString::fromLatin1(
                                                 seventeen.toBase64(QByteArray::Base64UrlEncoding)))
                    .startsWith("Invalid legacy hv@ handle: "));
    EXPECT_TRUE(decodeError(decoder, "hv@AAEC+/==").startsWith("Invalid legacy hv@ handle: "));
    const QString wrong = decodeError(wrongKey, kKnownHandle);
    EXPECT_TRUE(wrong.startsWith("Invalid legacy hv@ handle: ")) << wrong.toStdString();
}
