#pragma once
// A small multicast callback list (unit events, button clicks, value changes).
// Listeners are removed by the id that AddListener returned.
#include <functional>
#include <utility>
#include <vector>

namespace platform {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    int AddListener(Listener f) {
        listeners_.push_back({++lastId_, std::move(f)});
        return lastId_;
    }
    bool RemoveListener(int id) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
            if (it->first == id) {
                listeners_.erase(it);
                return true;
            }
        return false;
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }
    // Calls every listener in the order added; listeners added or removed during the call
    // take effect from the next call.
    void Invoke(Args... args) const {
        auto copy = listeners_;
        for (auto& l : copy)
            if (l.second) l.second(args...);
    }

private:
    std::vector<std::pair<int, Listener>> listeners_;
    int lastId_ = 0;
};

}  // namespace platform
