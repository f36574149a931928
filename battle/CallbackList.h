#pragma once
// A small multicast callback list: battle events such as Monster::OnTakeDmg.
#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class CallbackList {
public:
    using Callback = std::function<void(Args...)>;
    // Returns an id for Remove.
    int Add(Callback cb) {
        entries_.push_back({++nextId_, std::move(cb)});
        return nextId_;
    }
    void Remove(int id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->first == id) { entries_.erase(it); return; }
    }
    void Clear() { entries_.clear(); }
    bool HasListeners() const { return !entries_.empty(); }
    void Invoke(Args... args) const {
        auto copy = entries_;  // a listener may remove itself
        for (auto& e : copy) e.second(args...);
    }

private:
    std::vector<std::pair<int, Callback>> entries_;
    int nextId_ = 0;
};
