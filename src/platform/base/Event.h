#pragma once

// A multicast delegate. Subscribing returns a Subscription token that unsubscribes when it is
// reset or destroyed, so a component that keeps its token as a member is never called after it is
// gone. Raise walks a snapshot: handlers may subscribe or unsubscribe themselves or others while
// it runs (a handler removed during a raise is not called later in it), and raises may nest.
// A handler that throws is logged and the rest still run.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    Subscription(Subscription&& o) noexcept : cancel_(std::exchange(o.cancel_, {})) {}
    Subscription& operator=(Subscription&& o) noexcept
    {
        if (this != &o) {
            Reset();
            cancel_ = std::exchange(o.cancel_, {});
        }
        return *this;
    }
    ~Subscription() { Reset(); }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    void Reset()
    {
        if (auto c = std::exchange(cancel_, {})) c();
    }
    bool active() const { return static_cast<bool>(cancel_); }

private:
    std::function<void()> cancel_;
};

void LogEventHandlerFailure(const char* what);

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : state_(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription Subscribe(Handler handler)
    {
        auto entry = std::make_shared<Entry>(Entry{std::move(handler), true});
        state_->entries.push_back(entry);
        std::weak_ptr<State> weakState = state_;
        std::weak_ptr<Entry> weakEntry = entry;
        return Subscription([weakState, weakEntry] {
            auto s = weakState.lock();
            auto e = weakEntry.lock();
            if (!s || !e) return;
            e->live = false;
            auto& v = s->entries;
            for (size_t i = 0; i < v.size(); ++i)
                if (v[i] == e) {
                    v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
                    break;
                }
        });
    }

    void Raise(Args... args) const
    {
        const auto snapshot = state_->entries;
        for (const auto& entry : snapshot) {
            if (!entry->live) continue;
            try {
                entry->handler(args...);
            } catch (const std::exception& e) {
                LogEventHandlerFailure(e.what());
            } catch (...) {
                LogEventHandlerFailure("unknown exception");
            }
        }
    }

    std::size_t subscriberCount() const { return state_->entries.size(); }
    void Clear()
    {
        for (auto& e : state_->entries) e->live = false;
        state_->entries.clear();
    }

private:
    struct Entry {
        Handler handler;
        bool live;
    };
    struct State {
        std::vector<std::shared_ptr<Entry>> entries;
    };
    std::shared_ptr<State> state_;
};
