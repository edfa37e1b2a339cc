#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace tf {

// Names one listener of an Event; the empty id names none.
struct ListenerId {
    std::uint64_t value = 0;

    explicit operator bool() const { return value != 0; }
    friend bool operator==(const ListenerId&, const ListenerId&) = default;
};

// A list of listeners a widget notifies. Listeners may be added and removed at any time, also
// by a listener while the event is being invoked: one removed then is not called later in that
// invocation, one added then is first called by the next invocation.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() { *alive_ = false; }

    ListenerId AddListener(Listener listener) {
        if (!listener) return {};
        const ListenerId id{nextId_++};
        entries_.push_back(std::make_shared<Entry>(Entry{id, std::move(listener)}));
        return id;
    }

    // Safe with an empty, unknown or already removed id.
    void RemoveListener(ListenerId id) {
        for (auto& entry : entries_) {
            if (entry->id == id) entry->removed = true;
        }
        Compact();
    }

    void RemoveAllListeners() {
        for (auto& entry : entries_) entry->removed = true;
        Compact();
    }

    void Invoke(const Args&... args) {
        // The count is taken first so that listeners added from now on wait for the next call.
        const std::size_t count = entries_.size();
        const std::shared_ptr<bool> alive = alive_;
        ++invokeDepth_;
        for (std::size_t i = 0; i < count; ++i) {
            const std::shared_ptr<Entry> entry = entries_[i];  // kept alive while it runs
            if (entry->removed) continue;
            entry->listener(args...);
            if (!*alive) return;  // a listener removed the widget that owns this event
        }
        --invokeDepth_;
        Compact();
    }

    std::size_t listenerCount() const {
        std::size_t count = 0;
        for (const auto& entry : entries_) count += entry->removed ? 0 : 1;
        return count;
    }

private:
    struct Entry {
        ListenerId id;
        Listener listener;
        bool removed = false;
    };

    // Removed entries leave the list only when no invocation is walking it.
    void Compact() {
        if (invokeDepth_ > 0) return;
        std::erase_if(entries_, [](const std::shared_ptr<Entry>& entry) { return entry->removed; });
    }

    std::vector<std::shared_ptr<Entry>> entries_;
    std::uint64_t nextId_ = 1;
    int invokeDepth_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace tf
