// World values of a transform kept between reads: each change of the node or of a node above
// it must reach them (a kept value read stale is the fault looked for).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Engine.h"

using namespace platform;

namespace {

// The bits of a vector or quaternion, so results compare exactly (signed zeros included).
template <class T> std::array<uint32_t, sizeof(T) / 4> Bits(const T& v) {
    std::array<uint32_t, sizeof(T) / 4> out;
    std::memcpy(out.data(), &v, sizeof v);
    return out;
}

void ExpectQuatNear(const glm::quat& a, const glm::quat& b) {
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.f, 1e-5f) << "rotations differ";
}

// A scene holding Top > Mid > Leaf.
struct Chain {
    Engine engine;
    Scene& scene = engine.scene();
    Transform& top = scene.Create("Top")->transform();
    Transform& mid = scene.Create("Mid", &top)->transform();
    Transform& leaf = scene.Create("Leaf", &mid)->transform();
};

}  // namespace

TEST(Transform, KeptWorldRotationAndScaleFollowEveryChangeAbove) {
    struct Case {
        const char* what;
        std::function<void(Transform& top, Transform& mid, Transform& leaf, Transform& other)> change;
    };
    const Case cases[] = {
        {"top turns", [](Transform& top, Transform&, Transform&, Transform&) { top.SetLocalEulerAngles({0, 90, 0}); }},
        {"mid grows", [](Transform&, Transform& mid, Transform&, Transform&) { mid.SetLocalScale({2, 3, 4}); }},
        {"leaf turns", [](Transform&, Transform&, Transform& leaf, Transform&) { leaf.SetLocalEulerAngles({30, 0, 0}); }},
        {"world rotation set", [](Transform&, Transform&, Transform& leaf, Transform&) { leaf.SetRotation(Transform::Euler({0, 0, 45})); }},
        {"leaf moves under another",
         [](Transform&, Transform&, Transform& leaf, Transform& other) { leaf.SetParent(&other, false); }},
        {"leaf moves, world kept",
         [](Transform&, Transform&, Transform& leaf, Transform& other) { leaf.SetParent(&other, true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Chain chain;
        auto& [engine, scene, top, mid, leaf] = chain;
        Transform& other = scene.Create("Other")->transform();
        top.SetLocalEulerAngles({0, 0, 20});
        mid.SetLocalEulerAngles({10, 0, 0});
        other.SetLocalEulerAngles({0, 60, 0});
        other.SetLocalScale({0.5f, 0.5f, 0.5f});
        leaf.SetLocalEulerAngles({0, 15, 0});
        // Read (and so keep) every world value before the change.
        for (Transform* t : {&top, &mid, &leaf, &other}) {
            (void)t->rotation();
            (void)t->lossyScale();
            (void)t->position();
        }
        const glm::quat leafWorldBefore = leaf.rotation();
        c.change(top, mid, leaf, other);
        // What the chain gives when composed from the local values now.
        glm::quat expectedRotation = leaf.localRotation();
        glm::vec3 expectedScale = leaf.localScale();
        for (Transform* p = leaf.parent(); p; p = p->parent()) {
            expectedRotation = p->localRotation() * expectedRotation;
            expectedScale = p->localScale() * expectedScale;
        }
        ExpectQuatNear(leaf.rotation(), expectedRotation);
        EXPECT_NEAR(glm::distance(leaf.lossyScale(), expectedScale), 0.f, 1e-5f);
        EXPECT_NEAR(glm::distance(leaf.forward(), expectedRotation * glm::vec3(0, 0, 1)), 0.f, 1e-5f);
        if (std::string(c.what) == "leaf moves, world kept") ExpectQuatNear(leaf.rotation(), leafWorldBefore);
    }
}

// A point at an object's origin lands on its position to the bit (every other term of the matrix
// product is a signed zero), and a root reads its position without a matrix: colliders centred on
// their object take the position for their centre on that ground.
TEST(Transform, OriginMapsToThePositionToTheBit) {
    Engine engine;
    Scene& scene = engine.scene();
    Transform& root = scene.Create("Root")->transform();
    Transform& child = scene.Create("Child", &root)->transform();
    const glm::vec3 positions[] = {{0.f, 0.f, 0.f}, {-0.f, -0.f, -0.f}, {1.25f, -3.5f, 1e-30f}, {-7.f, 0.f, 1e6f}};
    const glm::vec3 angles[] = {{0, 0, 0}, {0, 180, 0}, {33, -71, 12}, {90, 0, -90}};
    const glm::vec3 scales[] = {{1, 1, 1}, {-2, 0.5f, 3}, {0, 0, 0}};
    for (const glm::vec3& p : positions)
        for (const glm::vec3& e : angles)
            for (const glm::vec3& k : scales) {
                root.SetLocalPosition(p);
                root.SetLocalEulerAngles(e);
                root.SetLocalScale(k);
                child.SetLocalPosition(p * 0.5f);
                child.SetLocalEulerAngles(e * 2.f);
                const glm::vec3 rootFirst = root.position();  // read before any matrix is made
                for (Transform* t : {&root, &child}) {
                    SCOPED_TRACE(t->gameObject()->name);
                    EXPECT_EQ(Bits(t->TransformPoint(glm::vec3(0.f))), Bits(t->position()));
                    EXPECT_EQ(Bits(glm::vec3(t->localToWorldMatrix()[3])), Bits(t->position()));
                }
                EXPECT_EQ(Bits(rootFirst), Bits(root.position()));
                if (p.x == 0.f) {
                    EXPECT_FALSE(std::signbit(rootFirst.x));  // -0 reads 0, as the matrix gave
                }
            }
}

// LookAt turns a root as glm's look rotation does, to the bit: over directions all round (each of
// the four ways a rotation's quaternion is taken from its basis), the usual up and tilted ones,
// and directions along the up, where the up becomes +z.
TEST(Transform, LookAtGivesGlmsLookRotationToTheBit) {
    Engine engine;
    Transform& t = engine.scene().Create("Looker")->transform();
    t.SetLocalPosition({0.5f, -1.f, 2.f});
    const glm::vec3 ups[] = {{0, 1, 0}, {0.3f, 1, -0.2f}, {1, 0, 0}, {0, 0, -2}};
    std::array<int, 4> largest{};  // how often each part of the result was the largest
    for (const glm::vec3& up : ups)
        for (int i = 0; i < 400; ++i) {
            // A spiral over the sphere of directions, plus the poles along y.
            const float z = i < 398 ? 1.f - 2.f * (static_cast<float>(i) + 0.5f) / 398.f : (i == 398 ? 1.f : -1.f);
            const float r = std::sqrt(std::max(0.f, 1.f - z * z)), a = 2.39996f * static_cast<float>(i);
            const glm::vec3 dir = glm::vec3(r * std::cos(a), z, r * std::sin(a)) * 3.f;
            t.LookAt(t.position() + dir, up);
            const glm::vec3 d = glm::normalize(t.position() + dir - t.position());
            glm::vec3 expectUp = up;
            if (std::fabs(glm::dot(d, glm::normalize(up))) > 0.9999f) expectUp = glm::vec3(0, 0, 1);
            const glm::quat expected = glm::normalize(glm::quatLookAtLH(d, expectUp));
            ASSERT_EQ(Bits(t.rotation()), Bits(expected)) << i << " up " << up.x << "," << up.y << "," << up.z;
            const glm::quat q = t.rotation();
            const float parts[] = {std::fabs(q.w), std::fabs(q.x), std::fabs(q.y), std::fabs(q.z)};
            ++largest[static_cast<size_t>(std::max_element(parts, parts + 4) - parts)];
        }
    for (int n : largest) EXPECT_GT(n, 0);
}

namespace {

std::array<uint32_t, 16> MatrixBits(const glm::mat4& m) {
    std::array<uint32_t, 16> out;
    std::memcpy(out.data(), &m[0][0], sizeof out);
    return out;
}

}  // namespace

// A node that only groups its children (no offset, turn or scale) takes its parent's world matrix
// as the full product gives it, to the bit: zero entries take the sign of the sum of zeros (a
// negative scale above puts -0 next to +0 in a row).
TEST(Transform, GroupingNodeTakesTheParentsWorldAsTheFullProductToTheBit) {
    Engine engine;
    Scene& scene = engine.scene();
    Transform& top = scene.Create("Top")->transform();
    Transform& group = scene.Create("Group", &top)->transform();
    Transform& inner = scene.Create("Inner", &group)->transform();
    Transform& leaf = scene.Create("Leaf", &inner)->transform();
    const glm::vec3 positions[] = {{0.f, 0.f, 0.f}, {-0.f, 2.f, -0.f}, {1.25f, -3.5f, 1e-30f}};
    const glm::vec3 angles[] = {{0, 0, 0}, {0, 180, 0}, {33, -71, 12}, {90, 0, -90}};
    const glm::vec3 scales[] = {{1, 1, 1}, {-2, 0.5f, 3}, {-1, -1, -1}, {0, 0, 0}, {1e-30f, -1e30f, 1}};
    for (const glm::vec3& p : positions)
        for (const glm::vec3& e : angles)
            for (const glm::vec3& k : scales) {
                SCOPED_TRACE(testing::Message() << "scale " << k.x << " " << k.y << " " << k.z << ", angles " << e.y);
                top.SetLocalPosition(p);
                top.SetLocalEulerAngles(e);
                top.SetLocalScale(k);
                leaf.SetLocalPosition(p + glm::vec3(1.f));
                leaf.SetLocalEulerAngles(e * 0.5f);
                const glm::mat4 topWorld = top.localToWorldMatrix();
                const glm::mat4 groupWorld = topWorld * glm::mat4(1.f);
                EXPECT_EQ(MatrixBits(group.localToWorldMatrix()), MatrixBits(groupWorld));
                EXPECT_EQ(MatrixBits(inner.localToWorldMatrix()), MatrixBits(groupWorld * glm::mat4(1.f)));
                // The node below composes from those bits as it did from the full product (its
                // local matrix: the turn's columns, then the offset with +0 for -0).
                glm::mat4 leafLocal(glm::mat3_cast(leaf.localRotation()));
                leafLocal[3] = glm::vec4(leaf.localPosition() + glm::vec3(0.f), 1.f);
                EXPECT_EQ(MatrixBits(leaf.localToWorldMatrix()),
                          MatrixBits((groupWorld * glm::mat4(1.f)) * leafLocal));
            }
}

// A change stops marking where the world values below all wait to be made again; a version that
// was read must still differ after the next change above, however deep and however often.
TEST(Transform, VersionsReadWhileTheWorldWaitsDifferAfterTheNextChangeAbove) {
    struct Case {
        const char* what;
        bool computeFirst;  // the world values were made before the read
        int readDepth;      // 1 mid, 2 leaf
    };
    const Case cases[] = {{"leaf read, nothing made", false, 2},
                          {"mid read, nothing made", false, 1},
                          {"leaf read after its world was made", true, 2},
                          {"mid read after the leaf's world was made", true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Chain chain;
        auto& [engine, scene, top, mid, leaf] = chain;
        Transform& read = c.readDepth == 1 ? mid : leaf;
        for (int round = 0; round < 3; ++round) {
            if (c.computeFirst) (void)leaf.localToWorldMatrix();
            const uint64_t seen = read.version();
            top.SetLocalPosition({static_cast<float>(round), 0.f, 1.f});
            EXPECT_NE(read.version(), seen) << "round " << round;
            // A second change with no read between: the reader's value still differs.
            top.SetLocalPosition({static_cast<float>(round), 2.f, 1.f});
            EXPECT_NE(read.version(), seen) << "round " << round;
        }
    }
}

// A node whose version is read, moved under a parent nobody reads, is still reached by a change
// above its new parent (where everything waits to be made).
TEST(Transform, AReadVersionMovedUnderAnotherParentFollowsChangesAboveIt) {
    Engine engine;
    Scene& scene = engine.scene();
    Transform& leaf = scene.Create("Leaf")->transform();
    Transform& other = scene.Create("Other")->transform();
    Transform& otherChild = scene.Create("OtherChild", &other)->transform();
    (void)leaf.version();
    leaf.SetParent(&otherChild, false);
    const uint64_t seen = leaf.version();
    other.SetLocalPosition({0.f, 1.f, 0.f});
    EXPECT_NE(leaf.version(), seen);
    EXPECT_NEAR(glm::distance(leaf.position(), glm::vec3(0.f, 1.f, 0.f)), 0.f, 1e-6f);
}

// Changes that stop early (everything below waits already) leave world values that are those of
// the local values at the next read, also after a subtree that waits is moved under another parent.
TEST(Transform, WorldValuesFollowChangesMadeWithoutReadsBetween) {
    Chain chain;
    auto& [engine, scene, top, mid, leaf] = chain;
    Transform& other = scene.Create("Other")->transform();
    leaf.SetLocalPosition({0.f, 0.f, 1.f});
    (void)leaf.position();
    top.SetLocalPosition({1.f, 0.f, 0.f});
    mid.SetLocalEulerAngles({0.f, 90.f, 0.f});
    top.SetLocalPosition({2.f, 0.f, 0.f});
    top.SetLocalScale({2.f, 2.f, 2.f});
    EXPECT_NEAR(glm::distance(leaf.position(), glm::vec3(4.f, 0.f, 0.f)), 0.f, 1e-5f);
    other.SetLocalPosition({0.f, 5.f, 0.f});
    top.SetLocalPosition({3.f, 0.f, 0.f});  // mid and leaf wait again
    mid.SetParent(&other, false);
    other.SetLocalPosition({0.f, 6.f, 0.f});
    EXPECT_NEAR(glm::distance(leaf.position(), glm::vec3(1.f, 6.f, 0.f)), 0.f, 1e-5f);
    ExpectQuatNear(leaf.rotation(), Transform::Euler({0.f, 90.f, 0.f}));
    EXPECT_NEAR(glm::distance(leaf.lossyScale(), glm::vec3(1.f)), 0.f, 1e-6f);
}
