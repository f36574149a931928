#pragma once
// Scene singletons: one instance of each manager, reached through T::I().
//
//   class GameManager : public Tessera::Singleton<GameManager> {
//       void Awake() override {
//           Singleton::Awake();   // registers, or removes a second instance
//           ...
//       }
//   };
//   GameManager::I()->InitLevel();
#include <string>

#include "foundation/TypeName.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

namespace Tessera {

class ICanInit {
public:
    virtual ~ICanInit() = default;
    virtual void Init() = 0;
};

template <class T>
class Singleton : public platform::Component {
public:
    // The registered instance; when none is registered (or it was destroyed), the first active
    // object of type T in the scene is looked up and registered. Null when there is none; that
    // answer is kept until the scene gains a component or an active object, so asking for a
    // manager the scene lacks costs no scan.
    static T* I() {
        if (!_instance && missEpoch_ != platform::Scene::lookupEpoch()) {
            _instance = platform::FindObjectOfType<T>();
            if (!_instance) missEpoch_ = platform::Scene::lookupEpoch();
        }
        return _instance.get();
    }

    // Creation hook: a second instance destroys its object and logs the error.
    void Awake() override {
        T* self = static_cast<T*>(this);
        if (_instance && _instance.get() != self) {
            duplicate_ = true;
            platform::Destroy(gameObject());
            platform::Log::Error("2 instances of " + SimpleTypeName<T>() + " destroy 1");
            return;
        }
        _instance = self;
    }

protected:
    // True once Awake found another registered instance (this one is being removed); a
    // manager's own Awake can skip its set-up then.
    bool IsDuplicate() const { return duplicate_; }

private:
    bool duplicate_ = false;
    static inline platform::Ref<T> _instance;
    static inline uint64_t missEpoch_ = 0;
};

// A singleton that initialises itself once (T implements ICanInit) and is detached from
// its parent when created.
template <class T>
class PersistentSingleton : public platform::Component {
public:
    // The registered instance, without lookup.
    static T* IRaw() { return _instance.get(); }
    // Looked up like Singleton<T>::I(), a miss kept the same way.
    static T* I() {
        if (!_instance && missEpoch_ != platform::Scene::lookupEpoch()) {
            _instance = platform::FindObjectOfType<T>();
            if (!_instance) missEpoch_ = platform::Scene::lookupEpoch();
        }
        CheckAndInit();
        return _instance.get();
    }
    // Calls Init() of the registered instance once.
    static void CheckAndInit() {
        if (!initialized && _instance) {
            initialized = true;
            static_cast<ICanInit*>(_instance.get())->Init();
        }
    }

    void Awake() override {
        T* self = static_cast<T*>(this);
        if (_instance && _instance.get() != self) {
            platform::Destroy(gameObject());
            return;
        }
        _instance = self;
        transform().SetParent(nullptr);
        platform::DontDestroyOnLoad(this->gameObject());
        CheckAndInit();
    }

    void OnDestroy() override {
        // Only the registered instance resets the flag; a removed duplicate leaves it alone.
        if (_instance.get() == static_cast<T*>(this) || !_instance) initialized = false;
    }

protected:
    static inline platform::Ref<T> _instance;
    static inline bool initialized = false;
    static inline uint64_t missEpoch_ = 0;
};

}  // namespace Tessera
