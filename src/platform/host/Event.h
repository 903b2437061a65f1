// Events: a list of callbacks run in subscription order. Subscribing and unsubscribing replace
// the list as a whole, so a callback that (un)subscribes while the event is raised changes the
// next raise, not this one. Raising an event nobody listens to does nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace host {

template <class... Args>
class Event {
 public:
  using Callback = std::function<void(Args...)>;
  using Token = std::uint64_t;  // names one subscription, for unsubscribing

  Token Subscribe(Callback callback) {
    auto next = list_ ? std::make_shared<List>(*list_) : std::make_shared<List>();
    Token token = ++lastToken_;
    next->emplace_back(token, std::move(callback));
    list_ = std::move(next);
    return token;
  }

  void Unsubscribe(Token token) {
    if (!list_) return;
    auto next = std::make_shared<List>();
    for (auto& entry : *list_)
      if (entry.first != token) next->push_back(entry);
    list_ = next->empty() ? nullptr : std::move(next);
  }

  void Raise(Args... args) const {
    auto snapshot = list_;  // keeps this raise's list alive whatever the callbacks do
    if (!snapshot) return;
    for (auto& entry : *snapshot) entry.second(args...);
  }

  size_t Count() const { return list_ ? list_->size() : 0; }
  void Clear() { list_.reset(); }

 private:
  using List = std::vector<std::pair<Token, Callback>>;
  std::shared_ptr<const List> list_;
  Token lastToken_ = 0;
};

// Unsubscribes when it goes: for behaviours that listen while they live.
template <class... Args>
class Subscription {
 public:
  Subscription() = default;
  Subscription(Event<Args...>& event, typename Event<Args...>::Callback cb)
      : event_(&event), token_(event.Subscribe(std::move(cb))) {}
  Subscription(Subscription&& o) noexcept : event_(std::exchange(o.event_, nullptr)), token_(o.token_) {}
  Subscription& operator=(Subscription&& o) noexcept {
    if (this != &o) {
      Reset();
      event_ = std::exchange(o.event_, nullptr);
      token_ = o.token_;
    }
    return *this;
  }
  ~Subscription() { Reset(); }
  void Reset() {
    if (event_) event_->Unsubscribe(token_);
    event_ = nullptr;
  }

 private:
  Event<Args...>* event_ = nullptr;
  typename Event<Args...>::Token token_ = 0;
};

}  // namespace host
