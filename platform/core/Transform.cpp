#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

namespace platform {
namespace {

// a * b of column-major matrices, each column summed in glm's order
// (((a0 * b0 + a1 * b1) + a2 * b2) + a3 * b3), so the bits are the same; with SSE, four rows
// at a time (the world matrices of a moving object's subtree are made again every frame).
glm::mat4 Compose(const glm::mat4& a, const glm::mat4& b) {
#if defined(__SSE2__)
    const __m128 a0 = _mm_loadu_ps(&a[0][0]), a1 = _mm_loadu_ps(&a[1][0]);
    const __m128 a2 = _mm_loadu_ps(&a[2][0]), a3 = _mm_loadu_ps(&a[3][0]);
    glm::mat4 r;
    for (int j = 0; j < 4; ++j) {
        __m128 sum = _mm_mul_ps(a0, _mm_set1_ps(b[j][0]));
        sum = _mm_add_ps(sum, _mm_mul_ps(a1, _mm_set1_ps(b[j][1])));
        sum = _mm_add_ps(sum, _mm_mul_ps(a2, _mm_set1_ps(b[j][2])));
        sum = _mm_add_ps(sum, _mm_mul_ps(a3, _mm_set1_ps(b[j][3])));
        _mm_storeu_ps(&r[j][0], sum);
    }
    return r;
#else
    return a * b;
#endif
}

// The rotation (1, +0, +0, +0) exactly: its matrix is the identity with +0 off the diagonal, as
// mat3_cast makes it (a -0 part would give -0 entries, so the test is on the bits).
bool IsIdentityRotation(const glm::quat& q) {
    constexpr glm::quat kIdentity(1.f, 0.f, 0.f, 0.f);
    return std::memcmp(&q, &kIdentity, sizeof q) == 0;
}

// Compose(a, local) for a local part that is the identity (no offset, turn or scale). Each column
// of the product is a column of `a` plus products of the others with +0; such a product is a zero
// with the sign of its factor, so the column keeps its values and only a zero entry takes the sign
// of the sum of zeros: -0 where every column has a negative sign there, else +0. Adding the same
// sum of zeros (z) to each column gives exactly that. Where `a` is not finite the products are not
// zeros: returns false, and the full product is made.
bool ComposeIdentity(const glm::mat4& a, glm::mat4& out) {
#if defined(__SSE2__)
    const __m128 a0 = _mm_loadu_ps(&a[0][0]), a1 = _mm_loadu_ps(&a[1][0]);
    const __m128 a2 = _mm_loadu_ps(&a[2][0]), a3 = _mm_loadu_ps(&a[3][0]);
    const __m128 zero = _mm_setzero_ps();
    __m128 z = _mm_add_ps(_mm_mul_ps(a0, zero), _mm_mul_ps(a1, zero));
    z = _mm_add_ps(_mm_add_ps(z, _mm_mul_ps(a2, zero)), _mm_mul_ps(a3, zero));
    if (_mm_movemask_ps(_mm_cmpunord_ps(z, z)) != 0) return false;
    _mm_storeu_ps(&out[0][0], _mm_add_ps(a0, z));
    _mm_storeu_ps(&out[1][0], _mm_add_ps(a1, z));
    _mm_storeu_ps(&out[2][0], _mm_add_ps(a2, z));
    _mm_storeu_ps(&out[3][0], _mm_add_ps(a3, z));
    return true;
#else
    (void)a;
    (void)out;
    return false;
#endif
}

// glm::quatLookAtLH(dir, up) with its glm::quat_cast written out: the same operations in the same
// order, so the same bits, without the 3x3 basis stored and read back through a call (projectiles
// and units turn with it every frame). The basis is (right, up', dir) as columns 0, 1, 2.
glm::quat LookRotation(const glm::vec3& dir, const glm::vec3& up) {
    const glm::vec3 cross = glm::cross(up, dir);
    const glm::vec3 right = cross * glm::inversesqrt(glm::max(0.00001f, glm::dot(cross, cross)));
    const glm::vec3 up2 = glm::cross(dir, right);
    // m[c][r]: m[0] = right, m[1] = up2, m[2] = dir.
    const float m00 = right.x, m01 = right.y, m02 = right.z;
    const float m10 = up2.x, m11 = up2.y, m12 = up2.z;
    const float m20 = dir.x, m21 = dir.y, m22 = dir.z;
    const float fourX = m00 - m11 - m22;
    const float fourY = m11 - m00 - m22;
    const float fourZ = m22 - m00 - m11;
    const float fourW = m00 + m11 + m22;
    int biggest = 0;
    float fourBiggest = fourW;
    if (fourX > fourBiggest) fourBiggest = fourX, biggest = 1;
    if (fourY > fourBiggest) fourBiggest = fourY, biggest = 2;
    if (fourZ > fourBiggest) fourBiggest = fourZ, biggest = 3;
    const float big = std::sqrt(fourBiggest + 1.f) * 0.5f;
    const float mult = 0.25f / big;
    switch (biggest) {
    case 0: return glm::quat(big, (m12 - m21) * mult, (m20 - m02) * mult, (m01 - m10) * mult);
    case 1: return glm::quat((m12 - m21) * mult, big, (m01 + m10) * mult, (m20 + m02) * mult);
    case 2: return glm::quat((m20 - m02) * mult, (m01 + m10) * mult, big, (m12 + m21) * mult);
    default: return glm::quat((m01 - m10) * mult, (m20 + m02) * mult, (m12 + m21) * mult, big);
    }
}

}  // namespace

glm::quat Transform::Euler(const glm::vec3& d) {
    glm::vec3 r = glm::radians(d);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 Transform::ToEuler(const glm::quat& q) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]; the rotation is Ry * Rx * Rz.
    float m12 = m[2][1];
    float x, y, z;
    if (std::fabs(m12) < 0.99999f) {
        x = std::asin(-m12);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        x = m12 < 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.f;
    }
    glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        deg[i] = std::fmod(deg[i], 360.f);
        if (deg[i] < 0) deg[i] += 360.f;
        if (deg[i] >= 359.9999f) deg[i] = 0.f;
    }
    return deg;
}

// A node whose world values all wait to be made again has a subtree that waits too (a world value
// is made only after its parent's), so a change from above stops there, unless a version in the
// subtree was read since: a reader must see it differ.
void Transform::MarkDirty() {
    if (!Waits()) MarkSubtree();
}

void Transform::MarkSubtree() {
    state_ = CacheState{};  // every world value waits, no version read below
    ++version_;
    for (Transform* c : children_)
        if (!c->Waits()) c->MarkSubtree();
}

void Transform::NoteVersionRead() const {
    // An ancestor already marked has all of its own ancestors marked too.
    for (const Transform* t = this; t && !t->state_.versionReadBelow; t = t->parent_) t->state_.versionReadBelow = true;
}

void Transform::SetLocalPosition(const glm::vec3& p) { localPosition_ = p; MarkDirty(); }
void Transform::SetLocalRotation(const glm::quat& q) { localRotation_ = glm::normalize(q); MarkDirty(); }
void Transform::SetLocalScale(const glm::vec3& s) { localScale_ = s; MarkDirty(); }
glm::vec3 Transform::localEulerAngles() const { return ToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& d) { SetLocalRotation(Euler(d)); }

const glm::mat4& Transform::ComputeWorld() const {
    const bool unturned = IsIdentityRotation(localRotation_);
    // A node that only groups its children (a model's root, a look under a moving object) takes
    // its parent's world values.
    if (parent_ && unturned && localScale_ == glm::vec3(1.f) && localPosition_ == glm::vec3(0.f) &&
        ComposeIdentity(parent_->localToWorldMatrix(), world_)) {
        state_.dirty = false;
        return world_;
    }
    // translate * rotate * scale, composed directly: the rotation's columns scaled, the position
    // as the last column (+0 keeps a -0 coordinate reading 0, as the full product gave).
    const glm::mat3 r = unturned ? glm::mat3(1.f) : glm::mat3_cast(localRotation_);
    glm::mat4 local;
    local[0] = glm::vec4(r[0] * localScale_.x, 0.f);
    local[1] = glm::vec4(r[1] * localScale_.y, 0.f);
    local[2] = glm::vec4(r[2] * localScale_.z, 0.f);
    local[3] = glm::vec4(localPosition_ + glm::vec3(0.f), 1.f);
    world_ = parent_ ? Compose(parent_->localToWorldMatrix(), local) : local;
    state_.dirty = false;
    return world_;
}

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

void Transform::SetPosition(const glm::vec3& p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

glm::quat Transform::ComputeRotation() const {
    worldRotation_ = parent_ ? parent_->rotation() * localRotation_ : localRotation_;
    state_.rotationDirty = false;
    return worldRotation_;
}

void Transform::SetRotation(const glm::quat& q) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

glm::vec3 Transform::eulerAngles() const { return ToEuler(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& d) { SetRotation(Euler(d)); }

glm::vec3 Transform::ComputeLossyScale() const {
    worldScale_ = parent_ ? parent_->lossyScale() * localScale_ : localScale_;
    state_.scaleDirty = false;
    return worldScale_;
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.f));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return rotation() * d; }

void Transform::Translate(const glm::vec3& delta, bool worldSpace) {
    SetPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::Rotate(const glm::vec3& euler, bool worldSpace) {
    glm::quat r = Euler(euler);
    if (worldSpace) SetRotation(r * rotation());
    else SetLocalRotation(localRotation_ * r);
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 dir = target - position();
    if (glm::dot(dir, dir) < 1e-12f) return;
    dir = glm::normalize(dir);
    glm::vec3 up = worldUp;
    // The usual up, (+0, 1, +0) to the bit, is its own normal (1 / sqrt(1) is 1): no square root.
    const glm::vec3 unitY(0.f, 1.f, 0.f);
    const bool isUnitY = std::memcmp(&worldUp, &unitY, sizeof unitY) == 0;
    if (std::fabs(glm::dot(dir, isUnitY ? unitY : glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
    SetRotation(LookRotation(dir, up));
}

void Transform::LookAt(const Transform& target, const glm::vec3& worldUp) { LookAt(target.position(), worldUp); }

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && (parent == this || parent->IsChildOf(this))) return;  // no cycles
    glm::vec3 pos = position();
    glm::quat rot = rotation();
    glm::vec3 scale = lossyScale();
    bool wasActive = owner_->activeInHierarchy();
    if (parent_) DetachFromParent();
    else owner_->scene()->RemoveRoot(owner_);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    else owner_->scene()->AddRoot(owner_);
    if (worldPositionStays) {
        glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.f);
        localScale_ = scale / glm::max(glm::abs(parentScale), glm::vec3(1e-6f)) * glm::sign(parentScale + 1e-12f);
        localRotation_ = parent_ ? glm::inverse(parent_->rotation()) * rot : rot;
        localPosition_ = parent_ ? parent_->InverseTransformPoint(pos) : pos;
    }
    MarkDirty();
    owner_->OnHierarchyChanged(wasActive);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return owner_->RootIndex();
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) {
        owner_->SetRootIndex(index);
        return;
    }
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
    ++version_;
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::Find(const std::string& path) const {
    auto slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->owner_->name == head) {
            if (slash == std::string::npos) return c;
            if (Transform* found = c->Find(path.substr(slash + 1))) return found;
        }
    }
    return nullptr;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

}  // namespace platform
