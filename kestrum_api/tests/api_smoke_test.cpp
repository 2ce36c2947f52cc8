#include "kestrum_api/models/user.h"

#include <gtest/gtest.h>

TEST(ApiSmoke, Builds)
{
    EXPECT_EQ(kestrum::api::User{}, kestrum::api::User{});
}
