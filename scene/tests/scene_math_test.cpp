#include "scene/math/euler.h"
#include "scene/math/scene_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace scene {
namespace {

constexpr float kSceneMathPi = std::numbers::pi_v<float>;

void expectNear(const Vec3 &actual, const Vec3 &expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x(), expected.x(), tolerance);
    EXPECT_NEAR(actual.y(), expected.y(), tolerance);
    EXPECT_NEAR(actual.z(), expected.z(), tolerance);
}

TEST(SceneMath, QuaternionsAreBuiltFromXyzwComponents)
{
    const Quat q = quatXyzw(0, 0, std::sin(kSceneMathPi / 4), std::cos(kSceneMathPi / 4));
    EXPECT_FLOAT_EQ(q.x(), 0);
    EXPECT_FLOAT_EQ(q.z(), std::sin(kSceneMathPi / 4));
    EXPECT_FLOAT_EQ(q.w(), std::cos(kSceneMathPi / 4));
    // A quarter turn about +Z takes +X to +Y.
    expectNear(q * Vec3(1, 0, 0), Vec3(0, 1, 0));
}

TEST(SceneMath, ComposeAndDecomposeAreInverse)
{
    const Vec3 position(1, -2, 3);
    const Quat rotation = Quat(Eigen::AngleAxisf(0.7f, Vec3(1, 2, 3).normalized()));
    const Vec3 scale(2, 0.5f, 3);
    const Mat4 m = composeMatrix(position, rotation, scale);
    expectNear(transformPoint(m, Vec3::Zero()), position);
    Vec3 p, s;
    Quat r;
    decomposeMatrix(m, p, r, s);
    expectNear(p, position);
    expectNear(s, scale);
    EXPECT_NEAR(std::abs(r.dot(rotation)), 1.0f, 1e-5f);
    EXPECT_NEAR(maxScaleOnAxis(m), 3.0f, 1e-5f);
}

TEST(SceneMath, EulerOrdersMultiplyInTheNamedOrderAndRoundTrip)
{
    const EulerOrder orders[] = {EulerOrder::XYZ, EulerOrder::YZX, EulerOrder::ZXY,
                                 EulerOrder::XZY, EulerOrder::YXZ, EulerOrder::ZYX};
    const Euler angles[] = {
        {0.3f, -0.4f, 1.2f}, {-2.0f, 0.1f, 3.0f}, {0.0f, 0.0f, 0.0f}, {1.0f, 1.4f, -0.5f}};
    for (const EulerOrder order : orders) {
        for (Euler e : angles) {
            e.order = order;
            SCOPED_TRACE(::testing::Message() << "order " << static_cast<int>(order) << " angles "
                                              << e.x << "," << e.y << "," << e.z);
            const Euler back = Euler::fromQuaternion(e.toQuaternion(), order);
            // The angles may differ, the rotation may not.
            EXPECT_TRUE(back.toRotationMatrix().isApprox(e.toRotationMatrix(), 1e-4f));
        }
    }
    // ZYX: Rz * Ry * Rx, so x is applied first.
    const Euler zyx{0.2f, 0.3f, 0.4f, EulerOrder::ZYX};
    const Mat3 expected = Eigen::AngleAxisf(0.4f, Vec3::UnitZ()).toRotationMatrix() *
                          Eigen::AngleAxisf(0.3f, Vec3::UnitY()).toRotationMatrix() *
                          Eigen::AngleAxisf(0.2f, Vec3::UnitX()).toRotationMatrix();
    EXPECT_TRUE(zyx.toRotationMatrix().isApprox(expected, 1e-6f));
    const Euler recovered = Euler::fromRotationMatrix(expected, EulerOrder::ZYX);
    EXPECT_NEAR(recovered.x, 0.2f, 1e-5f);
    EXPECT_NEAR(recovered.y, 0.3f, 1e-5f);
    EXPECT_NEAR(recovered.z, 0.4f, 1e-5f);
}

TEST(SceneMath, GimbalLockKeepsTheRotation)
{
    const Euler locked{0.5f, kSceneMathPi / 2, 0.25f, EulerOrder::XYZ};
    const Euler back = Euler::fromQuaternion(locked.toQuaternion(), EulerOrder::XYZ);
    EXPECT_FLOAT_EQ(back.z, 0.0f);
    EXPECT_TRUE(back.toRotationMatrix().isApprox(locked.toRotationMatrix(), 1e-4f));
}

TEST(SceneMath, HalfFloatConversionRoundsAndKeepsSpecialValues)
{
    struct Case
    {
        const char *name;
        float value;
        float expected;
    };
    const Case cases[] = {
        {"zero", 0.0f, 0.0f},
        {"one", 1.0f, 1.0f},
        {"negative", -2.5f, -2.5f},
        {"largest", 65504.0f, 65504.0f},
        {"overflow becomes infinity", 1e6f, std::numeric_limits<float>::infinity()},
        {"rounds to nearest", 1.0009765625f * 1.0f + 0.0001f, 1.0009765625f},
        {"smallest subnormal", 5.960464477539063e-08f, 5.960464477539063e-08f},
        {"underflow to zero", 1e-9f, 0.0f},
        {"ties to even", 2049.0f, 2048.0f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(halfToFloat(floatToHalf(c.value)), c.expected);
    }
    EXPECT_TRUE(std::isnan(halfToFloat(floatToHalf(std::numeric_limits<float>::quiet_NaN()))));
    EXPECT_EQ(floatToHalf(-0.0f), 0x8000);
}

TEST(SceneMath, LookAtRotationPointsMinusZAtTheTarget)
{
    const Mat3 r = lookAtRotation(Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(0, 0, 1));
    expectNear(r * Vec3(0, 0, -1), Vec3(1, 0, 0));
    expectNear(r * Vec3(0, 1, 0), Vec3(0, 0, 1));
    // Up parallel to the view direction still gives a proper rotation.
    const Mat3 straightDown = lookAtRotation(Vec3(0, 0, 10), Vec3(0, 0, 0), Vec3(0, 0, 1));
    EXPECT_NEAR(straightDown.determinant(), 1.0f, 1e-4f);
    expectNear(straightDown * Vec3(0, 0, -1), Vec3(0, 0, -1), 1e-3f);
}

} // namespace
} // namespace scene
