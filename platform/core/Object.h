#pragma once
// Base of everything the scene owns, and the weak handle Ref<T> that reads as
// null once its target is destroyed.
#include <memory>
#include <string>

namespace platform {

class Object {
public:
    Object() : life_(std::make_shared<bool>(true)) {}
    virtual ~Object() { *life_ = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // False once the scene has destroyed the object (the memory may still exist for a moment).
    bool IsAlive() const { return *life_; }
    std::weak_ptr<bool> LifeToken() const { return life_; }
    // The flag behind the token; valid to read while the token has not expired.
    const bool* LifeFlag() const { return life_.get(); }

protected:
    void MarkDead() { *life_ = false; }

private:
    std::shared_ptr<bool> life_;
};

// Weak handle to a scene object or component: null once the target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) {
            life_ = static_cast<const Object*>(target)->LifeToken();
            flag_ = static_cast<const Object*>(target)->LifeFlag();
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const {
        // All scene code runs on the main thread: an unexpired token keeps the flag readable,
        // so no lock is needed (this read sits on every hot path of a battle).
        if (!ptr_ || life_.expired()) return nullptr;
        return *flag_ ? ptr_ : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
        flag_ = nullptr;
    }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<bool> life_;
    const bool* flag_ = nullptr;
};

}  // namespace platform
