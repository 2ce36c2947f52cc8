// Media type and typed form field records.

#include "kestrum_common/annotations/field_info_typed.h"
#include "kestrum_common/annotations/media_type.h"

#include <QString>

#include <gtest/gtest.h>

using namespace kestrum::common;

TEST(AnnotationsFormRecords, MediaTypeComparesTypeAndSubtype)
{
    EXPECT_EQ(MediaType::json(), (MediaType{Type::application, QStringLiteral("json")}));
    EXPECT_FALSE(MediaType::json() == (MediaType{Type::application, QStringLiteral("xml")}));
}

TEST(AnnotationsFormRecords, FieldEqualityCoversEveryField)
{
    using Field = FieldInfoTyped<QString, QString>;
    const Field base(QStringLiteral("a"), false, true, std::nullopt);
    EXPECT_EQ(base, Field(QStringLiteral("a"), false, true, std::nullopt));
    EXPECT_FALSE(base == Field(QStringLiteral("b"), false, true, std::nullopt));
    EXPECT_FALSE(base == Field(QStringLiteral("a"), true, true, std::nullopt));
    EXPECT_FALSE(base == Field(QStringLiteral("a"), false, false, std::nullopt));
    EXPECT_FALSE(base == Field(QStringLiteral("a"), false, true, QStringLiteral("Required")));
    EXPECT_FALSE(base == Field(std::nullopt, false, true, std::nullopt));
}
