#pragma once
// Position, rotation and scale in a parent-child hierarchy.
// World axes: x right, y up, z forward (left-handed, as the game's data is authored);
// an object's forward is its local +z. Angles are degrees.
#include <bit>
#include <cstdint>
#include <cstring>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace platform {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return owner_; }

    // Local values (relative to the parent).
    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalPosition(const glm::vec3& p);
    void SetLocalRotation(const glm::quat& q);
    void SetLocalScale(const glm::vec3& s);
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    // World values (inline while cached: units, projectiles and colliders read them many times a frame).
    // A root's is its local position (+0 as in the matrix's last column), with no matrix made.
    glm::vec3 position() const {
        return parent_ ? glm::vec3(localToWorldMatrix()[3]) : localPosition_ + glm::vec3(0.f);
    }
    void SetPosition(const glm::vec3& p);
    glm::quat rotation() const { return state_.rotationDirty ? ComputeRotation() : worldRotation_; }
    void SetRotation(const glm::quat& q);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 lossyScale() const { return state_.scaleDirty ? ComputeLossyScale() : worldScale_; }

    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;

    const glm::mat4& localToWorldMatrix() const { return state_.dirty ? ComputeWorld() : world_; }
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;

    void Translate(const glm::vec3& delta, bool worldSpace = false);
    void Rotate(const glm::vec3& eulerDegrees, bool worldSpace = false);
    // Turns the object so its forward points at the target.
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0, 1, 0});
    void LookAt(const Transform& target, const glm::vec3& worldUp = {0, 1, 0});

    // Hierarchy.
    Transform* parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Transform* ancestor) const;
    Transform* Find(const std::string& name) const;  // direct children, or a "a/b" path
    Transform* root();

    // Differs from any value it had before once this node or an ancestor changed; renderers,
    // colliders and UI layout cache on it.
    uint64_t version() const {
        if (state_.dirty && !state_.versionReadBelow) NoteVersionRead();
        return version_;
    }

    // Euler helpers in the engine's convention (z, then x, then y).
    static glm::quat Euler(const glm::vec3& degrees);
    static glm::vec3 ToEuler(const glm::quat& q);

private:
    friend class GameObject;
    friend class Scene;
    void MarkDirty();
    void MarkSubtree();
    // Every world value waits to be made again and no version here or below was read since.
    bool Waits() const {
        uint32_t word;
        std::memcpy(&word, &state_, sizeof word);
        return word == kWaiting;
    }
    void NoteVersionRead() const;
    void DetachFromParent();
    // The world values made again after a change (the getters above return the cached ones).
    const glm::mat4& ComputeWorld() const;
    glm::quat ComputeRotation() const;
    glm::vec3 ComputeLossyScale() const;

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.f};
    glm::quat localRotation_{1.f, 0.f, 0.f, 0.f};
    glm::vec3 localScale_{1.f};
    // World values, computed on first use after a change of this node or an ancestor.
    mutable glm::mat4 world_{1.f};
    mutable glm::quat worldRotation_{1.f, 0.f, 0.f, 0.f};
    mutable glm::vec3 worldScale_{1.f};
    // The world values' states, side by side in one word: Waits, asked of every child each
    // time a moving object's subtree is marked, reads them at once.
    struct CacheState {
        bool dirty = true;
        bool rotationDirty = true;
        bool scaleDirty = true;
        // Set (here and on every ancestor) when a version of this subtree was read while its
        // world matrix waited to be made: a change above must then bump the versions below even
        // where nothing is left to mark dirty (see MarkDirty). Cleared when the change reaches
        // the node.
        bool versionReadBelow = false;
    };
    static constexpr uint32_t kWaiting = std::bit_cast<uint32_t>(CacheState{true, true, true, false});
    mutable CacheState state_;
    uint64_t version_ = 1;
};

}  // namespace platform
